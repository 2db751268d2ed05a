# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack twice: before packaging (CPACK_PROJECT_CONFIG_FILE) and after
# it (CPACK_POST_BUILD_SCRIPTS, which sets CPACK_PACKAGE_FILES). CPack itself
# goes on without dpkg-shlibdeps and writes a .deb that names none of the
# libraries the programs need; a package that cannot start must not be written.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
if(NOT DEFINED CPACK_PACKAGE_FILES)
    foreach(tool file dpkg-shlibdeps)
        find_program(Zorna_Tool_${tool} ${tool})
        if(NOT Zorna_Tool_${tool})
            message(FATAL_ERROR
                "zorna: `${tool}` is missing, so the .deb's library dependencies cannot be "
                "computed. Install the packages file and dpkg-dev "
                "(bash scripts/install-deps.sh does) and run cpack again.")
        endif()
    endforeach()
    return()
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND dpkg-deb --field ${package} Depends
        OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "zorna: cannot read the Depends of ${package}")
    endif()
    foreach(library libc6 libqt6widgets6)
        if(NOT depends MATCHES "(^|, )${library}( |,|$)")
            file(REMOVE ${package})
            message(FATAL_ERROR "zorna: ${package} does not depend on ${library} "
                "(Depends: ${depends}); it has been removed.")
        endif()
    endforeach()
endforeach()
