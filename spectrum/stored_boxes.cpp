/*
 * Reads a held box text; a box missing from the map reads as empty.
 */
#include "spectrum/stored_boxes.h"

namespace tubegen {

std::string StoredBoxes::Text(Box box) const {
    auto it = texts_.find(box);
    return it == texts_.end() ? std::string() : it->second;
}

}  // namespace tubegen
