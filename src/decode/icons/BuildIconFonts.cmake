# Fetches the icon font packages from the npm registry (cached in CACHE_DIR), checks them,
# generates the name tables and copies the fonts into OUT_DIR.
#   cmake -DNPM=... -DPYTHON=... -DCACHE_DIR=... -DOUT_DIR=... -DSCRIPT_DIR=... -P BuildIconFonts.cmake

set(packages
    "material-icons|1.13.14|31196d01fc9f0615eb35bd0c51a40a2248351268432c5939fe8a2ebee21aa599"
    "framework7-icons|5.0.5|601d32f5d75595025c1a9bdf433cb616c3c20f6026683dea3cdd425b9efefa05")

file(MAKE_DIRECTORY ${CACHE_DIR} ${OUT_DIR})
foreach(entry IN LISTS packages)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 version)
    list(GET fields 2 sha256)
    set(tgz ${CACHE_DIR}/${name}-${version}.tgz)
    if(EXISTS ${tgz})
        file(SHA256 ${tgz} actual)
        if(NOT actual STREQUAL sha256)
            file(REMOVE ${tgz})
        endif()
    endif()
    if(NOT EXISTS ${tgz})
        if(NOT NPM)
            message(FATAL_ERROR "npm is needed to fetch ${name}@${version}")
        endif()
        execute_process(COMMAND ${NPM} pack ${name}@${version} --pack-destination ${CACHE_DIR}
                        WORKING_DIRECTORY ${CACHE_DIR} RESULT_VARIABLE rc OUTPUT_QUIET)
        if(NOT rc EQUAL 0 OR NOT EXISTS ${tgz})
            message(FATAL_ERROR "npm pack ${name}@${version} failed (${rc})")
        endif()
        file(SHA256 ${tgz} actual)
        if(NOT actual STREQUAL sha256)
            file(REMOVE ${tgz})
            message(FATAL_ERROR "${name}@${version}: checksum ${actual}, expected ${sha256}")
        endif()
    endif()
    set(dir ${CACHE_DIR}/${name}-${version})
    if(NOT EXISTS ${dir}/package/package.json)
        file(REMOVE_RECURSE ${dir})
        file(ARCHIVE_EXTRACT INPUT ${tgz} DESTINATION ${dir})
    endif()
    set(${name}_dir ${dir}/package)
endforeach()

execute_process(COMMAND ${PYTHON} ${SCRIPT_DIR}/generate_icon_tables.py ${material-icons_dir}
                        ${framework7-icons_dir} ${OUT_DIR}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "generating the icon tables failed")
endif()

foreach(style "" "-outlined" "-round" "-sharp")
    file(COPY_FILE ${material-icons_dir}/iconfont/material-icons${style}.woff2
         ${OUT_DIR}/material-icons${style}.woff2 ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE ${framework7-icons_dir}/fonts/Framework7Icons-Regular.woff2
     ${OUT_DIR}/framework7-icons.woff2 ONLY_IF_DIFFERENT)
foreach(license IN ITEMS material-icons framework7-icons)
    file(COPY_FILE ${${license}_dir}/LICENSE ${OUT_DIR}/${license}.LICENSE ONLY_IF_DIFFERENT)
endforeach()
