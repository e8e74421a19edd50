/*
 * Decodes enumerations from their names, case-insensitively, and the notch shape by exact match.
 * Each enumerator list, as one string, is split into names. A table then maps each lower-cased
 * name to its enumerator index.
 */
#include "decode/Enums.h"

#include <string>
#include <unordered_map>

namespace torvo {
namespace decode_detail {

// Walks the list comma by comma, trimming each piece. For example "solid, double_, dotted" gives
// solid, double, dotted, and an empty list gives no names. The views point into `list`, so they
// stay valid only as long as that text does.
std::vector<std::string_view> splitEnumNames(std::string_view list) {
    std::vector<std::string_view> names;
    while (!list.empty()) {
        auto comma = list.find(',');
        std::string_view name = trimSpaces(list.substr(0, comma));
        // Names that are C++ keywords carry a trailing underscore: auto_, double_, xor_.
        if (!name.empty() && name.back() == '_')
            name.remove_suffix(1);
        names.push_back(name);
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

struct EnumTable::Map {
    std::unordered_map<std::string, int> byName;
};

EnumTable::EnumTable(const std::vector<std::string_view>& names) : map_(new Map) {
    // Runs from the last index down to zero. The lower index is written later and overwrites any
    // higher one under the same lower-cased key.
    for (int i = int(names.size()) - 1; i >= 0; --i)
        map_->byName[toLower(names[size_t(i)])] = i; // the first of equal names wins
}

EnumTable::~EnumTable() {
    delete map_;
}

int EnumTable::find(std::string_view text) const {
    auto found = map_->byName.find(toLower(text));
    // Text not in the table, in any case, gives -1.
    return found == map_->byName.end() ? -1 : found->second;
}

} // namespace decode_detail

std::optional<NotchedShape> parseNotchedShape(AttrText text) {
    if (text == "circular")
        return NotchedShape::circular;
    if (text == "auto")
        return NotchedShape::automatic;
    return {};
}

} // namespace torvo
