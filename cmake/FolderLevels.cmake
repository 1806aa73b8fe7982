# Included by the folder-order checks (CoreFolderOrder.cmake, AppFolderOrder.cmake): from
# `folder_order`, lines of folder names lowest first, sets level_of_<folder> to the folder's line,
# `ordered_folders` to every folder named and `folder_levels` to the number of lines.
set(folder_levels 0)
set(ordered_folders "")
foreach(line IN LISTS folder_order)
    separate_arguments(folders UNIX_COMMAND "${line}")
    foreach(folder IN LISTS folders)
        set(level_of_${folder} ${folder_levels})
        list(APPEND ordered_folders ${folder})
    endforeach()
    math(EXPR folder_levels "${folder_levels} + 1")
endforeach()
