# kyrn_library(name): a static library of every .cpp in the calling folder.
function(kyrn_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# kyrn_link_all(target): links every kyrn library into target. The libraries
# call each other in both directions (the learner uses attribute construction,
# which learns), so they are linked as one group.
function(kyrn_link_all target)
  set(libs)
  foreach(lib driver_lib testing construction preparation input learner representation)
    if(TARGET ${lib})
      list(APPEND libs $<TARGET_FILE:${lib}>)
      add_dependencies(${target} ${lib})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--start-group ${libs} -Wl,--end-group
                        Threads::Threads)
endfunction()
