# Installing the show and packaging it for Debian.
#   cmake --install <build> --prefix <dir>     the programs, the show's data, launchers, desktop entry
#   cpack -G DEB --config <build>/CPackConfig.cmake
# Layout under the prefix:
#   bin/kelvara, bin/kelvara-capture   launchers (the show reads its files relative to the working
#                                      directory, so they start the programs on the data directory)
#   bin/kelvara-lwinfo                 the LightWave file inspector, needs no data
#   libexec/kelvara/                   kelvara and kelvara-capture themselves
#   share/kelvara/                     data/, tsv_kel.mp3, tsv_kel.nfo as the data tool made them
#   share/applications/kelvara.desktop, share/icons/hicolor/scalable/apps/kelvara.svg
#   share/metainfo/kelvara.metainfo.xml AppStream metadata, which software centres list
#   share/man/man6/kelvara.6.gz, share/man/man1/kelvara-capture.1.gz, kelvara-lwinfo.1.gz
#   share/doc/kelvara/copyright, changelog.Debian.gz
include(GNUInstallDirs)

set(KELVARA_PROGRAMS_DIR ${CMAKE_INSTALL_LIBEXECDIR}/kelvara)
set(KELVARA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kelvara)
file(RELATIVE_PATH KELVARA_PROGRAMS_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${KELVARA_PROGRAMS_DIR})
file(RELATIVE_PATH KELVARA_DATA_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${KELVARA_DATA_DIR})

foreach(launcher kelvara kelvara-capture)
  configure_file(${PROJECT_SOURCE_DIR}/resources/${launcher}.sh.in ${CMAKE_BINARY_DIR}/launchers/${launcher} @ONLY)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/launchers/${launcher} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

install(TARGETS kelvara kelvara-capture RUNTIME DESTINATION ${KELVARA_PROGRAMS_DIR})
install(TARGETS kelvara-lwinfo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The data tool writes its files at build time; the contact sheet is for checking them only.
# The files themselves, not the show directory's links to a shared copy.
set(made_data_dir ${KELVARA_SHOW_DIR})
if(KELVARA_SHARED_DATA)
  set(made_data_dir ${KELVARA_SHARED_DATA})
endif()
install(DIRECTORY ${made_data_dir}/data DESTINATION ${KELVARA_DATA_DIR})
install(FILES ${made_data_dir}/tsv_kel.mp3 ${made_data_dir}/tsv_kel.nfo DESTINATION ${KELVARA_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/kelvara.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/kelvara.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(debian_dir ${PROJECT_SOURCE_DIR}/resources/debian)
install(FILES ${debian_dir}/kelvara.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${debian_dir}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvara)
install(FILES ${debian_dir}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kelvara)

# Manual pages and the changelog go compressed, as Debian wants them: gzip -9n, no name or time
# in the header, so the package's bytes do not change with the build's time.
set(compressed_files)
foreach(file kelvara.6 kelvara-capture.1 kelvara-lwinfo.1 changelog)
  set(compressed ${CMAKE_BINARY_DIR}/compressed/${file}.gz)
  add_custom_command(OUTPUT ${compressed} DEPENDS ${debian_dir}/${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip ${debian_dir}/${file} ${compressed} VERBATIM)
  list(APPEND compressed_files ${compressed})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed_files})
install(FILES ${CMAKE_BINARY_DIR}/compressed/kelvara.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/compressed/kelvara-capture.1.gz ${CMAKE_BINARY_DIR}/compressed/kelvara-lwinfo.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/compressed/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvara
  RENAME changelog.Debian.gz)

set(CPACK_PACKAGE_NAME kelvara)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The maintainer comes from DEBFULLNAME and DEBEMAIL when cpack runs (cmake/PackageMaintainer.cmake).
set(CPACK_PACKAGE_CONTACT "Kelvara developers <kelvara@users.noreply.example.org>")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackageMaintainer.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time audiovisual show (a demo) on its own 3D engine")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Fourteen animated parts play on a timed schedule to their own music.\n\
The package also holds kelvara-capture, which writes the show as PNG frames or,\n\
with ffmpeg, as a video with its sound track.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kelvara)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# A demo with its tools in /usr/bin: Debian's games section is for programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/kelvara")
# The libraries the programs link to come from dpkg-shlibdeps; libmpg123 is opened at run time
# (the music) and libepoxy opens EGL or GL the same way, so those are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libmpg123-0, libegl1, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "ffmpeg")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
