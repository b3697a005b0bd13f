# Installation and the Debian package.
#
# `cmake --install` puts the program in bin/, the man page in share/man/man1/, the README, the report's format, the
# exports' columns, the sample plot, the copyright file and the changelog in share/doc/ionomonth/ and the bash
# completion in share/bash-completion/completions/. `cpack -G DEB` packs the same tree under /usr as ionomonth_VERSION_ARCH.deb, its
# dependencies worked out from the program by dpkg-shlibdeps (Debian's dpkg-dev). Neither builds anything: the
# Makefile's install and package targets build the program and the documents first.
include(GNUInstallDirs)

# The man page and the changelog are installed compressed, as Debian keeps them (without a time stamp in the gzip
# header, so that the package is the same from build to build); the README with its links to the files beside it.
set(IONOMONTH_DOC_BUILD ${CMAKE_CURRENT_BINARY_DIR}/doc)
set(IONOMONTH_MAN_PAGE ${IONOMONTH_DOC_BUILD}/ionomonth.1)
set(IONOMONTH_CHANGELOG ${IONOMONTH_DOC_BUILD}/changelog)
set(IONOMONTH_PACKAGED_README ${IONOMONTH_DOC_BUILD}/README.md)
add_custom_command(
  OUTPUT ${IONOMONTH_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/docs/ionomonth.1 ${IONOMONTH_MAN_PAGE}
  COMMAND gzip -9 -n -f ${IONOMONTH_MAN_PAGE}
  DEPENDS docs/ionomonth.1
  VERBATIM)
add_custom_command(
  OUTPUT ${IONOMONTH_CHANGELOG}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog ${IONOMONTH_CHANGELOG}
  COMMAND gzip -9 -n -f ${IONOMONTH_CHANGELOG}
  DEPENDS packaging/changelog
  VERBATIM)
add_custom_command(
  OUTPUT ${IONOMONTH_PACKAGED_README}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/README.md -DTARGET=${IONOMONTH_PACKAGED_README}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/packaged_readme.cmake
  DEPENDS README.md cmake/packaged_readme.cmake
  VERBATIM)
add_custom_target(ionomonth_documents ALL
                  DEPENDS ${IONOMONTH_MAN_PAGE}.gz ${IONOMONTH_CHANGELOG}.gz ${IONOMONTH_PACKAGED_README})

install(TARGETS ionomonth RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${IONOMONTH_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${IONOMONTH_PACKAGED_README} docs/report-format.md docs/exports.md docs/sample-month.svg packaging/copyright
              ${IONOMONTH_CHANGELOG}.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/ionomonth.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME ionomonth)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ionomonth)
set(CPACK_PACKAGE_CONTACT "ionomonth maintainers <maintainers@users.noreply.c-seed-d6359b86.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "monthly report of hourly ionospheric characteristics from scaled ionograms")
# The long description, in lines short enough for Debian's tools to show as they stand.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "ionomonth turns one month of scaled ionogram records from an ionospheric"
       "sounding station into the station's monthly report: for fourteen standard"
       "characteristics (foF2, foF1, M3000F2, MUF3000F2, fmin, foEs, fmnF, fmnE, foE,"
       "fxI, h'F, h'F2, h'E, h'Es) every value of the month and, for every full hour,"
       "the median, count, quartiles, quartile range and deciles over the days."
       "It also writes a log of the records read and a listing of the sounding that"
       "serves each day and hour, and on request the statistics and the hourly values"
       "as CSV and the month's diurnal curves as an SVG picture.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(IONOMONTH_TESTS)
  set(IONOMONTH_DOCUMENTED_OPTIONS_TEST ${CMAKE_CURRENT_SOURCE_DIR}/tests/packaging/documented_options_test.sh)
  add_test(NAME ManPage.PassesMandocLint
           COMMAND ${IONOMONTH_DOCUMENTED_OPTIONS_TEST} lint ${CMAKE_CURRENT_SOURCE_DIR}/docs/ionomonth.1)
  set_tests_properties(ManPage.PassesMandocLint PROPERTIES SKIP_RETURN_CODE 77)
  add_test(NAME ManPage.DocumentsEveryOptionOfHelp
           COMMAND ${IONOMONTH_DOCUMENTED_OPTIONS_TEST} man $<TARGET_FILE:ionomonth>
                   ${CMAKE_CURRENT_SOURCE_DIR}/docs/ionomonth.1)
  add_test(NAME BashCompletion.CompletesEveryOptionOfHelp
           COMMAND ${IONOMONTH_DOCUMENTED_OPTIONS_TEST} completion $<TARGET_FILE:ionomonth>
                   ${CMAKE_CURRENT_SOURCE_DIR}/packaging/ionomonth.bash)
endif()
