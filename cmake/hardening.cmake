# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian expects of a packaged program: position-independent
# executables, stack protection, full RELRO with immediate binding, and
# checked string and memory functions where the optimiser can check them.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
add_link_options(LINKER:-z,relro LINKER:-z,now)
# _FORTIFY_SOURCE works only with optimisation, and AddressSanitizer replaces
# the very functions it checks (their reports then conflict): the sanitizer
# and fuzz builds leave it out.
string(FIND "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}" "-fsanitize" Zorna_Sanitized)
if(Zorna_Sanitized EQUAL -1)
    add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
endif()
