# Puts an extension module's file into a package folder of the source tree, for
# every build configuration, so that the package found from its own __file__
# holds it, and installs it into that package of a wheel. A wheel build leaves
# the source tree alone: its modules go only into the wheel, and a checkout's
# own build keeps the modules it was built with.
function(build_in_place target package)
  install(TARGETS ${target} LIBRARY DESTINATION ${package})
  if(SKBUILD_STATE STREQUAL "wheel")
    return()
  endif()
  set(folder "${PROJECT_SOURCE_DIR}/${package}")
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${folder}")
  foreach(config ${CMAKE_CONFIGURATION_TYPES})
    string(TOUPPER ${config} config_upper)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY_${config_upper} "${folder}")
  endforeach()
endfunction()
