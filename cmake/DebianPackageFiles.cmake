# Run by CPack after it installed the files into its staging folder and before it builds the
# .deb, for what Debian packages have beyond the installed files: programs stripped as
# dh_strip does, compressed manual pages, a changelog and lintian's overrides.
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "failed: ${ARGN}")
  endif()
endfunction()

file(GLOB programs ${root}/bin/* ${root}/games/*)
foreach(program ${programs})
  run(${CPACK_CORVANE_STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded ${program})
endforeach()

# gzip -n leaves the name and time out, so the same files give the same package.
file(GLOB pages ${root}/share/man/man*/*)
foreach(page ${pages})
  run(gzip -9nf ${page})
endforeach()

# A package without a Debian revision is a native one: its changelog is changelog.gz.
execute_process(COMMAND date -R -u -d ${CPACK_CORVANE_RELEASE_DATE}
                OUTPUT_VARIABLE CORVANE_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the release date \"${CPACK_CORVANE_RELEASE_DATE}\" is not a date")
endif()
set(PROJECT_VERSION ${CPACK_PACKAGE_VERSION})
set(CORVANE_PACKAGE_MAINTAINER ${CPACK_DEBIAN_PACKAGE_MAINTAINER})
configure_file(${CPACK_CORVANE_PACKAGING}/changelog.in ${root}/share/doc/corvane/changelog @ONLY)
run(gzip -9nf ${root}/share/doc/corvane/changelog)

configure_file(${CPACK_CORVANE_PACKAGING}/lintian-overrides ${root}/share/lintian/overrides/corvane COPYONLY)
