#pragma once
// The libopenmpt functions the module decoder calls, opened at the first file that
// may be a tracker module (RuntimeLibrary.h): the programs do not link libopenmpt.
#include <libopenmpt/libopenmpt.h>

#include <string>

namespace korvel::decode {

#define KORVEL_OPENMPT_FUNCTIONS(X)                                                               \
    X(openmpt_probe_file_header) X(openmpt_is_extension_supported) X(openmpt_log_func_silent)     \
    X(openmpt_error_func_ignore) X(openmpt_module_create_from_memory2) X(openmpt_module_destroy) \
    X(openmpt_module_get_duration_seconds) X(openmpt_module_read_interleaved_float_stereo)        \
    X(openmpt_module_set_position_seconds)

// Each member is the function of its name, of the type the header gives it.
struct OpenMpt {
#define KORVEL_FUNCTION(name) decltype(&::name) name;
    KORVEL_OPENMPT_FUNCTIONS(KORVEL_FUNCTION)
#undef KORVEL_FUNCTION
};

// The functions, or null with why they are not there in why (a line that names the
// library and what failed). The library is opened at the first call; every call after
// answers the same.
const OpenMpt* LoadOpenMpt(std::string& why);

}  // namespace korvel::decode
