# Cross-build for Windows x86-64 with Debian's MinGW-w64 (POSIX threads) and the
# Qt built for it. SINTAREL_QT_MINGW_PREFIX is where that Qt is unpacked.
if(NOT SINTAREL_QT_MINGW_PREFIX)
  set(SINTAREL_QT_MINGW_PREFIX /opt/qt6-mingw64)
endif()
# Qt's toolchain file chains to the compiler settings and uses the host Qt's
# moc, rcc and uic.
include(${SINTAREL_QT_MINGW_PREFIX}/lib/cmake/Qt6/qt.toolchain.cmake)
# pkg-config finds the libraries built for Windows, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} ${SINTAREL_QT_MINGW_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
