#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// One of the renderer's sorting layers: a stable id, a name and its sorting value. The engine keeps one
// ordered list of them; renderers draw in list order. The list always holds "Default" (id 0), whose value
// is 0; layers before it have negative values, layers after it positive ones.
class SortingLayer {
public:
    static constexpr int DefaultLayerId = 0;
    static constexpr const char* DefaultLayerName = "Default";
    static constexpr const char* UnknownLayerName = "<unknown layer>";

    SortingLayer() = default;

    int id() const noexcept { return _id; }
    const std::string& name() const noexcept { return _name; }
    int value() const noexcept { return _value; }

    // The list in order (a copy: the configuration may replace it).
    static std::vector<SortingLayer> layers();

    // The id of the named layer; 0 (the default layer) when no layer has that name.
    static int NameToID(std::string_view name);
    // The name of the layer with that id; "<unknown layer>" when there is none.
    static std::string IDToName(int id);
    // The sorting value of a layer; 0 when there is no such layer.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
    static bool IsValid(int id);

    // Replaces the list, given as (id, name) pairs in order; set by the game configuration and by tests.
    // "Default" with id 0 is put first when the list lacks it. Throws ArgumentException for a repeated id,
    // a repeated or empty name, or id 0 under another name; the list is then left unchanged.
    static void SetLayers(const std::vector<std::pair<int, std::string>>& layers);
    // Back to the start-up list: "Default" alone.
    static void Reset();

private:
    SortingLayer(int id, std::string name, int value) : _id(id), _name(std::move(name)), _value(value) {}

    int _id = DefaultLayerId;
    std::string _name = DefaultLayerName;
    int _value = 0;
};

} // namespace Platform
