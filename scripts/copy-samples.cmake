# Gives a program folder the sample quota library, main materials and common
# items a first-time user picks from; a file already there is never replaced.
# cmake -DSOURCE=<repository>/data -DTARGET=<program folder> -P copy-samples.cmake
file(GLOB libraries RELATIVE "${SOURCE}" "${SOURCE}/定额库/*.XML")
foreach(name IN LISTS libraries ITEMS "主材库.ZCK" "Source.Sys")
  if(EXISTS "${SOURCE}/${name}" AND NOT EXISTS "${TARGET}/${name}")
    get_filename_component(folder "${TARGET}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SOURCE}/${name}" "${TARGET}/${name}")
  endif()
endforeach()
