# cmake -DCORE_SOURCE_DIR=<src/core> -P CoreFolderOrder.cmake
#
# The core library's folders stand in one order, lowest first; folders on the same line are
# independent of each other. A file includes headers of its own folder and of folders below its
# own, never of its own line's other folders or of one above; the files at the root of src/core
# (BuildVersion, Result, …) are below every folder and include none. So no two folders can include
# each other.
cmake_policy(VERSION 3.25)

set(core_folder_order
    "platform theme"
    "net preferences runtime"
    "auth"
    "install"
    "catalog update"
    "notifications"
    "autoupdate")

get_filename_component(CORE_SOURCE_DIR "${CORE_SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${CORE_SOURCE_DIR}")
    message(FATAL_ERROR "CORE_SOURCE_DIR must name the core library's sources")
endif()

set(folder_order ${core_folder_order})
include(${CMAKE_CURRENT_LIST_DIR}/FolderLevels.cmake)

# Every folder of the core has its place.
file(GLOB entries LIST_DIRECTORIES true RELATIVE "${CORE_SOURCE_DIR}" "${CORE_SOURCE_DIR}/*")
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${CORE_SOURCE_DIR}/${entry}" AND NOT entry IN_LIST ordered_folders)
        message(SEND_ERROR "src/core/${entry} has no place in the folder order of ${CMAKE_CURRENT_LIST_FILE}")
    endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${CORE_SOURCE_DIR}" "${CORE_SOURCE_DIR}/*.h" "${CORE_SOURCE_DIR}/*.cpp")
set(violations "")
foreach(source IN LISTS sources)
    # The root's files stand below level 0.
    set(own_level -1)
    set(own_folder "")
    if(source MATCHES "^([^/]+)/")
        set(own_folder ${CMAKE_MATCH_1})
        set(own_level ${level_of_${own_folder}})
    endif()
    file(STRINGS "${CORE_SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
    foreach(include IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/.*$" "\\1" folder "${include}")
        if(folder STREQUAL own_folder OR NOT folder IN_LIST ordered_folders)
            continue()
        endif()
        if(NOT level_of_${folder} LESS own_level)
            string(STRIP "${include}" include)
            list(APPEND violations "  src/core/${source}: ${include}")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n" text)
    message(FATAL_ERROR "Includes of a core folder that is not below the including one:\n${text}")
endif()
