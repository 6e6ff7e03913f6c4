# The Windows side of the build: the program's icon and version information, the
# program folder's data files, and the tests run under Wine.

# libxlsxwriter.dll carries its own zlib; its pkg-config file still names -lz,
# which MinGW has no import library for.
get_target_property(SINTAREL_XLSX_LIBS PkgConfig::XLSXWRITER INTERFACE_LINK_LIBRARIES)
list(REMOVE_ITEM SINTAREL_XLSX_LIBS -lz z)
set_target_properties(PkgConfig::XLSXWRITER PROPERTIES INTERFACE_LINK_LIBRARIES "${SINTAREL_XLSX_LIBS}")

# Sintarel.exe is a windows program: no console opens beside it.
set_target_properties(Sintarel PROPERTIES WIN32_EXECUTABLE ON)

# The icon is drawn from the program's SVG at build time by a host tool (given by
# the build script, which builds it with the host's Qt).
set(SINTAREL_ICO ${CMAKE_BINARY_DIR}/sintarel.ico)
if(NOT SINTAREL_ICON_TOOL)
  message(FATAL_ERROR "SINTAREL_ICON_TOOL: the host program that turns assets/sintarel.svg into an .ico")
endif()
add_custom_command(
  OUTPUT ${SINTAREL_ICO}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${SINTAREL_ICON_TOOL}
          ${CMAKE_SOURCE_DIR}/assets/sintarel.svg ${SINTAREL_ICO}
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/sintarel.svg ${SINTAREL_ICON_TOOL}
  COMMENT "Drawing sintarel.ico"
  VERBATIM)
configure_file(${CMAKE_CURRENT_LIST_DIR}/sintarel.rc.in ${CMAKE_BINARY_DIR}/sintarel.rc @ONLY)
target_sources(Sintarel PRIVATE ${CMAKE_BINARY_DIR}/sintarel.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/sintarel.rc PROPERTIES OBJECT_DEPENDS ${SINTAREL_ICO})

# The manual is drawn by the Linux build (fonts and printing of the host); the
# Windows folder ships that same file.
if(SINTAREL_MANUAL_PDF_FROM)
  install(FILES ${SINTAREL_MANUAL_PDF_FROM} DESTINATION Sintarel)
  if(TARGET tst_help_manual)
    target_compile_definitions(tst_help_manual PRIVATE SINTAREL_MANUAL_PDF="${SINTAREL_MANUAL_PDF_FROM}")
  endif()
endif()
install(FILES ${SINTAREL_ICO} DESTINATION Sintarel)
# Qt's Italian texts: the Windows Qt has no translations, the host's are the same text.
if(NOT SINTAREL_QTBASE_IT AND EXISTS /usr/share/qt6/translations/qtbase_it.qm)
  install(FILES /usr/share/qt6/translations/qtbase_it.qm DESTINATION Sintarel)
endif()

if(NOT SINTAREL_TESTS)
  return()
endif()

# ctest runs every test executable through Wine (see wine-run.sh.in).
set(SINTAREL_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
get_filename_component(SINTAREL_QT_BIN ${Qt6_DIR}/../../../bin ABSOLUTE)
set(SINTAREL_MINGW_RUNTIME_DIRS /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
set(SINTAREL_WINEPATH "")
foreach(dir IN ITEMS ${SINTAREL_QT_BIN} ${SINTAREL_MINGW_RUNTIME_DIRS})
  string(REPLACE "/" "\\\\" windir "Z:${dir}")
  string(APPEND SINTAREL_WINEPATH "${windir};")
endforeach()
set(SINTAREL_WINE_FONTDIR /usr/share/fonts/truetype/dejavu)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The CUPS probe program tests a Linux-only seam; the benchmark (bench/) is
# built for Linux only, and so is the test that runs it.
foreach(target IN ITEMS cups_print tst_bench_bench)
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endforeach()
