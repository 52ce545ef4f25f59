# nubara_layer_folders(TABLE OUT): the folders of src/ that the layer table TABLE (src/layers.txt) has a
# row for, without the rows of subfolders and single files, in the table's order (a row uses only rows
# before it).
function(nubara_layer_folders table out)
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  endif()
  file(STRINGS ${table} lines REGEX "^[^# \t]")
  set(folders "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]*\\|.*" "" row "${line}")
    if(NOT row MATCHES "/")
      list(APPEND folders ${row})
    endif()
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()
