# cmake -DAPP_SOURCE_DIR=<src/app> -P AppFolderOrder.cmake
#
# The program's folders stand in one order, lowest first; folders on the same line are independent
# of each other. A file includes headers of its own folder and of folders below its own, never of
# its own line's other folders or of one above; the files at the root of src/app (the entry point)
# stand above every folder, and no folder includes them. So no two folders can include each other.
# A header named without a folder ("PlatformServices.h") is the one of that name in the program's
# folders, when it is not in the including file's own directory.
cmake_policy(VERSION 3.25)

set(app_folder_order
    "services"
    "composition"
    "cli gui"
    "window")

get_filename_component(APP_SOURCE_DIR "${APP_SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${APP_SOURCE_DIR}")
    message(FATAL_ERROR "APP_SOURCE_DIR must name the program's sources")
endif()

set(folder_order ${app_folder_order})
include(${CMAKE_CURRENT_LIST_DIR}/FolderLevels.cmake)
set(root_level ${folder_levels})

file(GLOB_RECURSE sources RELATIVE "${APP_SOURCE_DIR}" "${APP_SOURCE_DIR}/*.h" "${APP_SOURCE_DIR}/*.cpp")

# Every folder that holds C++ has its place; each header's file name leads to its folder.
foreach(source IN LISTS sources)
    if(source MATCHES "^([^/]+)/")
        set(folder ${CMAKE_MATCH_1})
        if(NOT folder IN_LIST ordered_folders AND NOT reported_${folder})
            message(SEND_ERROR "src/app/${folder} has no place in the folder order of ${CMAKE_CURRENT_LIST_FILE}")
            set(reported_${folder} TRUE)
        endif()
        get_filename_component(name "${source}" NAME)
        list(APPEND folders_of_${name} ${folder})
    endif()
endforeach()

set(violations "")
foreach(source IN LISTS sources)
    set(own_level ${root_level})
    set(own_folder "")
    if(source MATCHES "^([^/]+)/")
        set(own_folder ${CMAKE_MATCH_1})
        set(own_level ${level_of_${own_folder}})
    endif()
    get_filename_component(own_directory "${APP_SOURCE_DIR}/${source}" DIRECTORY)
    file(STRINGS "${APP_SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(include IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" path "${include}")
        set(folder "")
        if(path MATCHES "^([^/]+)/")
            # A folder of the program, or one of the core's ("catalog/…"), which is below them all.
            if(CMAKE_MATCH_1 IN_LIST ordered_folders)
                set(folder ${CMAKE_MATCH_1})
            endif()
        elseif(NOT EXISTS "${own_directory}/${path}")
            list(REMOVE_DUPLICATES folders_of_${path})
            list(LENGTH folders_of_${path} count)
            if(count EQUAL 1)
                set(folder ${folders_of_${path}})
            endif()
        endif()
        if(folder STREQUAL "" OR folder STREQUAL own_folder)
            continue()
        endif()
        if(NOT level_of_${folder} LESS own_level)
            string(STRIP "${include}" include)
            list(APPEND violations "  src/app/${source}: ${include}")
        endif()
    endforeach()
endforeach()

# The root's files are the entry point: no folder includes them.
foreach(source IN LISTS sources)
    if(NOT source MATCHES "/")
        continue()
    endif()
    file(STRINGS "${APP_SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+\"")
    foreach(include IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" path "${include}")
        get_filename_component(own_directory "${APP_SOURCE_DIR}/${source}" DIRECTORY)
        if(EXISTS "${APP_SOURCE_DIR}/${path}" AND NOT EXISTS "${own_directory}/${path}")
            string(STRIP "${include}" include)
            list(APPEND violations "  src/app/${source}: ${include} (a file of the root)")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n" text)
    message(FATAL_ERROR "Includes of a program folder that is not below the including one:\n${text}")
endif()
