/*
 * Turns a player record into XML text and back, using pugixml. Writing builds a document in memory
 * through the small Add helpers, then saves it into a string. Reading parses the text, checks the
 * root, and walks the child elements, choosing a field by tag name, so the order of fields does
 * not matter. A bad value is thrown as ReadError deep in the walk and becomes nullptr plus a
 * reason in one place. The tag names in the writer and the reader must stay equal: a name changed
 * on one side is silently ignored and its field keeps the default.
 */
#include "data/player_data_xml.h"

#include <charconv>
#include <cstring>
#include <pugixml.hpp>

namespace barricade {
namespace {

using E = TheEnumManager;

// ---- writing ----------------------------------------------------------------

struct StringWriter final : pugi::xml_writer {
    // pugixml may hand over the output in several chunks, so each call appends.
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// set_value needs a terminated C string, which a string_view does not promise, hence the copy.
// Characters such as & and < are escaped by pugixml when the document is saved.
void AddText(pugi::xml_node parent, const char* name, std::string_view text) {
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

// The longest int, -2147483648, takes 11 characters, so 16 are enough. to_chars writes no
// terminator; the length comes from the end pointer it returns.
void AddInt(pugi::xml_node parent, const char* name, int v) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    AddText(parent, name, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

void AddBool(pugi::xml_node parent, const char* name, bool v) { AddText(parent, name, v ? "true" : "false"); }

template <class Enum>
void AddEnum(pugi::xml_node parent, const char* name, Enum v) {
    // A number outside the listed set has no name; a serialiser writes the
    // number, which this reader (like any strict one) refuses later.
    const std::string_view n = NameOf(v);
    if (!n.empty())
        AddText(parent, name, n);
    else
        AddInt(parent, name, static_cast<int>(v));
}

// ---- reading ----------------------------------------------------------------

struct ReadError {
    // Begins with the element path from Where and ends up as the caller's `why`.
    std::string why;
};

// The result points into the node's own text, so it must not outlive the document.
std::string_view Trimmed(const char* s) {
    std::string_view v(s);
    const char* ws = " \t\r\n";
    const size_t a = v.find_first_not_of(ws);
    // Empty or blank text has no first character to keep; going on would use npos as an offset.
    if (a == std::string_view::npos) return {};
    return v.substr(a, v.find_last_not_of(ws) - a + 1);
}

// Builds the path from the inside out, for example ThePlayerData/LIST_WEAPON/WeData/eLevel. The
// climb ends at the document node, which is not an element. List items carry no index, so the path
// does not tell which WeData was bad.
std::string Where(pugi::xml_node n) {
    std::string path;
    for (pugi::xml_node p = n; p && p.type() == pugi::node_element; p = p.parent())
        path = std::string(p.name()) + (path.empty() ? "" : "/" + path);
    return path;
}

// Both bounds are inclusive and must fit in an int, because the checked value is narrowed at the
// end.
int ReadInt(pugi::xml_node n, long long lo, long long hi) {
    std::string_view t = Trimmed(n.child_value());
    // from_chars accepts a minus sign but not a plus sign, so a leading plus is dropped first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    long long v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    const std::string shown(Trimmed(n.child_value()));
    // A number followed by other characters still parses: "12x" gives 12 with the end pointer at
    // the x. Comparing that pointer with the end of the text is what rejects it.
    const bool whole = r.ec == std::errc() && r.ptr == t.data() + t.size();
    // Digits too long even for long long are reported as out of bounds, like 1000000001 gems,
    // rather than as a non-number.
    if (r.ec == std::errc::result_out_of_range || (whole && (v < lo || v > hi)))
        throw ReadError{Where(n) + ": " + shown + " is outside " + std::to_string(lo) + ".." + std::to_string(hi)};
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
        throw ReadError{Where(n) + ": '" + shown + "' is not an integer"};
    return static_cast<int>(v);
}

using namespace save_bounds;

// Takes the four XML Schema spellings, case-sensitive. An empty element is an error, not false.
bool ReadBool(pugi::xml_node n) {
    const std::string_view t = Trimmed(n.child_value());
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
    throw ReadError{Where(n) + ": '" + std::string(t) + "' is not a boolean"};
}

template <class Enum>
Enum ReadEnum(pugi::xml_node n) {
    const std::string_view t = Trimmed(n.child_value());
    if (auto v = EnumFromName<Enum>(t)) return *v;
    throw ReadError{Where(n) + ": unknown name '" + std::string(t) + "'"};
}

// Calls fn(child) for every child element, by local name.
template <class Fn>
void ForEachElement(pugi::xml_node parent, Fn fn) {
    // Text and other non-element nodes between the fields are skipped.
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) fn(c);
}

// Compares the whole tag name, including case and any prefix, since pugixml does not split
// prefixes off.
bool Is(pugi::xml_node n, const char* name) { return std::strcmp(n.name(), name) == 0; }

// Starts from a default entry, so a missing child keeps its default and a repeated child
// overwrites the earlier one. An exception from one child abandons the whole entry. The other
// entry readers work the same way.
WeData ReadWeData(pugi::xml_node n) {
    WeData d;
    ForEachElement(n, [&](pugi::xml_node c) {
        if (Is(c, "eWeapon"))
            d.eWeapon = ReadEnum<E::WEAPON>(c);
        else if (Is(c, "eLevel"))
            d.eLevel = ReadEnum<E::ITEM_LEVEL>(c);
        else if (Is(c, "bUnlocked"))
            d.bUnlocked = ReadBool(c);
        else if (Is(c, "bEquiped"))
            d.bEquiped = ReadBool(c);
        else if (Is(c, "iCurrentAmmo"))
            d.iCurrentAmmo = ReadInt(c, 0, kMaxCount);
        else if (Is(c, "iCurrentAmmoInMagazin"))
            d.iCurrentAmmoInMagazin = ReadInt(c, 0, kMaxCount);
        else if (Is(c, "bIsDefaultGun"))
            d.bIsDefaultGun = ReadBool(c);
    });
    return d;
}

DeData ReadDeData(pugi::xml_node n) {
    DeData d;
    ForEachElement(n, [&](pugi::xml_node c) {
        if (Is(c, "eDefense"))
            d.eDefense = ReadEnum<E::DEFENSE>(c);
        else if (Is(c, "eLevel"))
            d.eLevel = ReadEnum<E::ITEM_LEVEL>(c);
        else if (Is(c, "bDefault"))
            d.bDefault = ReadBool(c);
        else if (Is(c, "bUnlocked"))
            d.bUnlocked = ReadBool(c);
        else if (Is(c, "bEquiped"))
            d.bEquiped = ReadBool(c);
    });
    return d;
}

Updata ReadUpdata(pugi::xml_node n) {
    Updata d;
    ForEachElement(n, [&](pugi::xml_node c) {
        if (Is(c, "eUpgrade"))
            d.eUpgrade = ReadEnum<E::KIND_OF_UPGRADE>(c);
        else if (Is(c, "bEquiped"))
            d.bEquiped = ReadBool(c);
    });
    return d;
}

// A negative stock is refused here and fails the whole document; it is not clamped to 0.
SuData ReadSuData(pugi::xml_node n) {
    SuData d;
    ForEachElement(n, [&](pugi::xml_node c) {
        if (Is(c, "_support"))
            d._support = ReadEnum<E::SUPPORT>(c);
        else if (Is(c, "iCurrentValue"))
            d.iCurrentValue = ReadInt(c, 0, kMaxCount);
    });
    return d;
}

// Puts each entry in its own shared_ptr, because catalog objects later hold the same entry as the
// record. Duplicates of a kind are kept in document order; SupportData::Init, for one, then binds
// to the first match.
template <class Entry, class ReadFn>
void ReadList(pugi::xml_node list, const char* item, std::vector<std::shared_ptr<Entry>>& out, ReadFn read) {
    ForEachElement(list, [&](pugi::xml_node c) {
        if (Is(c, item)) out.push_back(std::make_shared<Entry>(read(c)));
    });
}

}  // namespace

// Dereferences each list entry without a test, so the lists must not hold null pointers.
std::string SerializePlayerData(const ThePlayerData& r) {
    pugi::xml_document doc;
    // With a declaration node present, pugixml does not write its own default one, which would
    // lack the encoding.
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    auto root = doc.append_child("ThePlayerData");
    // Plain attributes to pugixml; the reader does not look at attributes.
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";

    // The spelling of this tag is part of the save format. Changing it here and in the reader
    // would make existing saves fall back to the default difficulty.
    AddEnum(root, "CURRENT_DIFFICUFT", r.CURRENT_DIFFICUFT);
    AddBool(root, "bFirstGame", r.bFirstGame);
    AddInt(root, "iCurrentLevel", r.iCurrentLevel);
    AddInt(root, "iGem", r.iGem);
    auto stars = root.append_child("LIST_STAR");
    // The items carry no level number; only their position tells them apart, so the order must be
    // kept.
    for (int s : r.LIST_STAR) AddInt(stars, "int", s);
    auto weapons = root.append_child("LIST_WEAPON");
    for (const auto& w : r.LIST_WEAPON) {
        auto n = weapons.append_child("WeData");
        AddEnum(n, "eWeapon", w->eWeapon);
        AddEnum(n, "eLevel", w->eLevel);
        AddBool(n, "bUnlocked", w->bUnlocked);
        AddBool(n, "bEquiped", w->bEquiped);
        AddInt(n, "iCurrentAmmo", w->iCurrentAmmo);
        AddInt(n, "iCurrentAmmoInMagazin", w->iCurrentAmmoInMagazin);
        AddBool(n, "bIsDefaultGun", w->bIsDefaultGun);
    }
    auto defenses = root.append_child("LIST_DEFENSE");
    for (const auto& d : r.LIST_DEFENSE) {
        auto n = defenses.append_child("DeData");
        AddEnum(n, "eDefense", d->eDefense);
        AddEnum(n, "eLevel", d->eLevel);
        AddBool(n, "bDefault", d->bDefault);
        AddBool(n, "bUnlocked", d->bUnlocked);
        AddBool(n, "bEquiped", d->bEquiped);
    }
    auto upgrades = root.append_child("LIST_UPGRADE");
    for (const auto& u : r.LIST_UPGRADE) {
        auto n = upgrades.append_child("Updata");
        AddEnum(n, "eUpgrade", u->eUpgrade);
        AddBool(n, "bEquiped", u->bEquiped);
    }
    auto supports = root.append_child("LIST_SUPPORT");
    for (const auto& s : r.LIST_SUPPORT) {
        auto n = supports.append_child("SuData");
        AddEnum(n, "_support", s->_support);
        AddInt(n, "iCurrentValue", s->iCurrentValue);
    }
    AddInt(root, "iCurrentDay", r.iCurrentDay);
    AddInt(root, "iCheckInDay", r.iCheckInDay);
    AddInt(root, "iCheckInMonth", r.iCheckInMonth);
    AddInt(root, "iCheckInYear", r.iCheckInYear);

    StringWriter w;
    // Just avoids regrowing the string; longer output still fits.
    w.out.reserve(8192);
    doc.save(w, "  ", pugi::format_indent, pugi::encoding_utf8);
    // A member of a local object is not moved implicitly on return, so without std::move the text
    // would be copied.
    return std::move(w.out);
}

std::unique_ptr<ThePlayerData> DeserializePlayerData(std::string_view xml, std::string& why) {
    pugi::xml_document doc;
    // load_buffer works on its own copy, so the caller's text is not modified. The automatic
    // encoding detection copes with a byte-order mark.
    const auto res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto);
    if (!res) {
        why = std::string("malformed XML (") + res.description() + " at byte " + std::to_string(res.offset) + ")";
        return nullptr;
    }
    pugi::xml_node root;
    int elements = 0;
    ForEachElement(doc, [&](pugi::xml_node c) {
        // pugixml accepts several top-level elements, so they are counted here. Two ThePlayerData
        // roots in a row give 2 and are refused, instead of the first being read and the second
        // dropped.
        if (elements++ == 0) root = c;
    });
    if (elements != 1) {
        why = "malformed XML (" + std::to_string(elements) + " root elements)";
        return nullptr;
    }
    if (!Is(root, "ThePlayerData")) {
        why = std::string("wrong root element <") + root.name() + ">";
        return nullptr;
    }

    // Filled in place while reading; if a value is refused, the unique_ptr discards the partial
    // record.
    auto r = std::make_unique<ThePlayerData>();
    try {
        // A repeated scalar element overwrites the earlier value, while a repeated list element
        // keeps appending to the same list.
        ForEachElement(root, [&](pugi::xml_node c) {
            if (Is(c, "CURRENT_DIFFICUFT"))
                r->CURRENT_DIFFICUFT = ReadEnum<E::DIFFICUFT>(c);
            else if (Is(c, "bFirstGame"))
                r->bFirstGame = ReadBool(c);
            else if (Is(c, "iCurrentLevel"))
                r->iCurrentLevel = ReadInt(c, 0, kLevels - 1);
            else if (Is(c, "iGem"))
                r->iGem = ReadInt(c, 0, kMaxCount);
            else if (Is(c, "LIST_STAR"))
                ForEachElement(c, [&](pugi::xml_node s) {
                    // Leaves the lambda only, so the walk goes on with the next item; foreign
                    // elements do not count towards the limit.
                    if (!Is(s, "int")) return;
                    // Tested before the push, so 45 entries pass and the 46th fails the document.
                    if (r->LIST_STAR.size() >= static_cast<size_t>(kLevels))
                        throw ReadError{Where(c) + ": more than " + std::to_string(kLevels) + " entries"};
                    r->LIST_STAR.push_back(ReadInt(s, 0, kMaxStar));
                });
            else if (Is(c, "LIST_WEAPON"))
                ReadList(c, "WeData", r->LIST_WEAPON, ReadWeData);
            else if (Is(c, "LIST_DEFENSE"))
                ReadList(c, "DeData", r->LIST_DEFENSE, ReadDeData);
            else if (Is(c, "LIST_UPGRADE"))
                ReadList(c, "Updata", r->LIST_UPGRADE, ReadUpdata);
            else if (Is(c, "LIST_SUPPORT"))
                ReadList(c, "SuData", r->LIST_SUPPORT, ReadSuData);
            else if (Is(c, "iCurrentDay"))
                r->iCurrentDay = ReadInt(c, -1, kCheckInDays - 1);
            else if (Is(c, "iCheckInDay"))
                r->iCheckInDay = ReadInt(c, 0, 31);
            else if (Is(c, "iCheckInMonth"))
                r->iCheckInMonth = ReadInt(c, 0, 12);
            else if (Is(c, "iCheckInYear"))
                r->iCheckInYear = ReadInt(c, 0, 9999);
        });
    } catch (const ReadError& e) {
        // Only value errors end here; others, such as running out of memory, pass on to the
        // caller.
        why = e.why;
        return nullptr;
    }
    return r;
}

}  // namespace barricade
