#include <iostream>

#include "engine/driver.h"
#include "platform/text/console.h"
#include "platform/text/language.h"

int main() {
    platform::Console console(std::cout, std::cin);
    // The console lines follow the language the front-end passed on, or the locale's.
    return engine::driver::run_engine(console, std::cerr, platform::chosen_language());
}
