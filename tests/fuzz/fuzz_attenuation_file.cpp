// The spectrum generator's reader of "Mus-shadowbench.dat".
#include <cstddef>
#include <cstdint>

#include "fuzz_workdir.h"
#include "platform/text/input_error.h"
#include "spectrum/attenuation_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::enter_work_dir();
    fuzzsupport::write_file("Mus-shadowbench.dat", data, size);
    try {
        // An InputError is an accepted refusal. Any other exception escapes the fuzz entry and
        // counts as a crash.
        tubegen::LoadAttenuationTable("Mus-shadowbench.dat");
    } catch (const platform::InputError&) {
    }
    return 0;
}
