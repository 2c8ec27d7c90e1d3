# varnhold_resource_pack(TARGET dir DEPENDS deps...)
# A static library whose InstallProgramResources() publishes every .wav and
# .bmp file of dir as a program resource (type WAVE or BITMAP, named by the
# file name without extension).
function(varnhold_resource_pack target dir)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(out_s ${CMAKE_CURRENT_BINARY_DIR}/${target}.S)
  set(out_cpp ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  file(GLOB existing CONFIGURE_DEPENDS "${dir}/*.wav" "${dir}/*.bmp")
  add_custom_command(
    OUTPUT ${out_s} ${out_cpp}
    COMMAND ${CMAKE_COMMAND} -DRES_DIR=${dir} -DOUT_S=${out_s} -DOUT_CPP=${out_cpp}
            -P ${CMAKE_SOURCE_DIR}/cmake/make_resource_pack.cmake
    DEPENDS ${ARG_DEPENDS} ${existing} ${CMAKE_SOURCE_DIR}/cmake/make_resource_pack.cmake
    COMMENT "Packing resources of ${dir}"
    VERBATIM)
  add_library(${target} STATIC ${out_s} ${out_cpp})
  target_link_libraries(${target} PUBLIC varnhold_platform)
  # .incbin reads the files at assembly time: reassemble when they change.
  set_source_files_properties(${out_s} PROPERTIES OBJECT_DEPENDS "${existing}")
endfunction()
