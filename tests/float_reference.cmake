# zerft_float_reference: the editor path's former number reading and printing by the
# floating-point std::from_chars and std::to_chars, and hard texts for numbers, for the tests,
# scripts/check-floats and the number fuzz target. Where the standard library lacks those
# functions its checks compile to nothing.
include_guard(GLOBAL)
add_library(zerft_float_reference STATIC ${CMAKE_CURRENT_LIST_DIR}/float_reference.cpp)
target_include_directories(zerft_float_reference PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zerft_float_reference PUBLIC zerft_core)
