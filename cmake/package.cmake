# The Linux package: GNUInstallDirs layout and CPack's .deb. The program is
# /usr/bin/sintarel; its own files (the manual, Qt's Italian texts, the initial
# password store) are in /usr/share/sintarel, where it looks beside bin/ when no
# portable marker is beside it. The user's data never goes into the package's
# folders (see src/shell/datafolder.h).
include(GNUInstallDirs)

set(SINTAREL_ID org.example.sintarel)
# The release: AppStream's release entry, the manual page and the Debian changelog.
set(SINTAREL_RELEASE_DATE 2026-12-13)
set(SINTAREL_DEB_REVISION 1)
set(SINTAREL_DEB_VERSION ${PROJECT_VERSION}-${SINTAREL_DEB_REVISION})
set(SINTAREL_FILES_DESTINATION ${CMAKE_INSTALL_DATADIR}/sintarel)
set(SINTAREL_DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sintarel)

set_target_properties(Sintarel PROPERTIES OUTPUT_NAME sintarel)
# CPack strips the symbols; the compilers' notes in .comment go too, as dh_strip does.
add_custom_command(TARGET Sintarel POST_BUILD
  COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:Sintarel>
  VERBATIM)
install(TARGETS Sintarel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES assets/unins000.dll assets/titoli-preferenza.json DESTINATION ${SINTAREL_FILES_DESTINATION})

set(linux ${CMAKE_SOURCE_DIR}/assets/linux)
set(out ${CMAKE_BINARY_DIR}/package)
install(FILES ${linux}/${SINTAREL_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${linux}/${SINTAREL_ID}.metainfo.xml.in ${out}/${SINTAREL_ID}.metainfo.xml @ONLY)
install(FILES ${out}/${SINTAREL_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${linux}/copyright DESTINATION ${SINTAREL_DOC_DESTINATION})
# The lintian tags the package keeps on purpose, each with its reason.
install(FILES ${linux}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME sintarel)

# Compressed as Debian wants them: gzip -9, no name or time stamp inside.
find_program(SINTAREL_GZIP gzip REQUIRED)
execute_process(COMMAND date -R -u -d "${SINTAREL_RELEASE_DATE} 12:00:00"
                OUTPUT_VARIABLE SINTAREL_RELEASE_DATE_RFC OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${linux}/sintarel.1 ${out}/sintarel.1 @ONLY)
configure_file(${linux}/changelog.Debian.in ${out}/changelog.Debian @ONLY)
set(SINTAREL_GZIPPED)
foreach(file sintarel.1 changelog.Debian)
  add_custom_command(OUTPUT ${out}/${file}.gz
    COMMAND ${SINTAREL_GZIP} -9 -n -c ${out}/${file} > ${out}/${file}.gz
    DEPENDS ${out}/${file}
    VERBATIM)
  list(APPEND SINTAREL_GZIPPED ${out}/${file}.gz)
endforeach()
install(FILES ${out}/sintarel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${out}/changelog.Debian.gz DESTINATION ${SINTAREL_DOC_DESTINATION})

# The icon: the SVG as it is, and PNGs drawn from it for the sizes menus ask for.
find_program(SINTAREL_RSVG rsvg-convert REQUIRED)
set(SINTAREL_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/sintarel.svg)
install(FILES ${SINTAREL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SINTAREL_ID}.svg)
set(SINTAREL_ICON_PNGS)
foreach(size 16 24 32 48 64 128 256)
  set(png ${out}/icons/${size}/${SINTAREL_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/icons/${size}
    COMMAND ${SINTAREL_RSVG} --width=${size} --height=${size} --output=${png} ${SINTAREL_ICON_SVG}
    DEPENDS ${SINTAREL_ICON_SVG}
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND SINTAREL_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(sintarel_package_files ALL DEPENDS ${SINTAREL_ICON_PNGS} ${SINTAREL_GZIPPED})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sintarel)
set(CPACK_PACKAGE_VENDOR "Laboratorio Sintarel")
set(CPACK_PACKAGE_CONTACT "Laboratorio Sintarel <info@sintarel.example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SINTAREL_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.sintarel.example.org)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries: the typefaces the printed layouts are measured with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "exam sessions, candidates and final rankings
Sintarel is a desktop program, in Italian, for examining boards, schools
and firms that grade candidates. It keeps exam sessions as files of
candidate records, searches candidates, and prints the merit and the
alphabetical rankings on A4 paper or to PDF. It exports a session to a
spreadsheet and offers small tools: fiscal code and VAT number checks, a
scientific calculator, a date picker.
.
Each user's sessions live in their own data folder; a folder shared by
several computers can be chosen from the start screen.")
include(CPack)
