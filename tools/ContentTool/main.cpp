// Writes the packaged content: pictures drawn as vector art, the built-in catalogue, and the remote
// catalogues the backend stand-in serves. Usage: zib-content-tool <assets folder>
#include "App/RunnerGame.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Platform/Runtime/Crypto.h"
#include "Platform/Scene/Templates.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The built-in themes, "london" first, then the "generic" and "replay" sets.
const std::vector<std::string> Themes = {"london", "paris", "newyork",  "rome",      "tokyo",   "sydney",
                                         "cairo",  "rio",   "istanbul", "amsterdam", "generic", "replay"};
const std::vector<std::string> ThemeImages = {"lobbyBG", "gameBG", "stamp", "postcard"};
const int CityStampPictures = 2;
const int GenericStampPictures = 6;

struct Colour {
    double r, g, b;
};

Colour HueColour(size_t seed, double lightness) {
    double hue = std::fmod(static_cast<double>(seed) * 0.61803398875, 1.0) * 6.0;
    double x = 1 - std::fabs(std::fmod(hue, 2.0) - 1);
    Colour c{0, 0, 0};
    switch (static_cast<int>(hue)) {
    case 0:
        c = {1, x, 0};
        break;
    case 1:
        c = {x, 1, 0};
        break;
    case 2:
        c = {0, 1, x};
        break;
    case 3:
        c = {0, x, 1};
        break;
    case 4:
        c = {x, 0, 1};
        break;
    default:
        c = {1, 0, x};
        break;
    }
    return {c.r * lightness + (1 - lightness) * 0.15, c.g * lightness + (1 - lightness) * 0.15,
            c.b * lightness + (1 - lightness) * 0.15};
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Flat bands, a sun and the caption: small files that still tell the pictures apart.
void DrawPicture(const fs::path& path, int width, int height, size_t seed, const std::string& caption) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    const int bands = 4;
    for (int i = 0; i < bands; ++i) {
        Colour c = HueColour(seed, 0.45 + 0.12 * i);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_rectangle(cr, 0, height * i / bands, width, height / bands + 1);
        cairo_fill(cr);
    }
    Colour sun = HueColour(seed + 3, 0.95);
    cairo_set_source_rgb(cr, sun.r, sun.g, sun.b);
    cairo_arc(cr, width * 0.72, height * 0.22, std::min(width, height) * 0.14, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, std::max(10.0, width / 12.0));
    cairo_text_extents_t extents;
    cairo_text_extents(cr, caption.c_str(), &extents);
    cairo_move_to(cr, (width - extents.width) / 2 - extents.x_bearing, height * 0.6);
    cairo_show_text(cr, caption.c_str());
    cairo_destroy(cr);
    fs::create_directories(path.parent_path());
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// The passport's empty slot: a faint square with a dashed edge, so an unearned stamp reads as a gap.
void DrawBlankStamp(const fs::path& path, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0.55, 0.5, 0.42, 0.18);
    cairo_rectangle(cr, size * 0.08, size * 0.08, size * 0.84, size * 0.84);
    cairo_fill(cr);
    const double dash[] = {size * 0.08, size * 0.05};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, size * 0.04);
    cairo_set_source_rgba(cr, 0.45, 0.4, 0.33, 0.7);
    cairo_rectangle(cr, size * 0.08, size * 0.08, size * 0.84, size * 0.84);
    cairo_stroke(cr);
    cairo_destroy(cr);
    fs::create_directories(path.parent_path());
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// The currency icons as vector art: a gold screw head, two tickets, two pachinko balls.
enum class Icon { Coin, TicketMinor, TicketMajor, BallSilver, BallGold, Video };

void DrawIcon(cairo_t* cr, Icon icon, double x, double y, double size) {
    const double cx = x + size / 2;
    const double cy = y + size / 2;
    const double r = size * 0.42;
    switch (icon) {
    case Icon::Coin:
        cairo_set_source_rgb(cr, 1.0, 0.8, 0.25);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.7, 0.45, 0.05);
        cairo_set_line_width(cr, size * 0.1);
        cairo_move_to(cr, cx - r * 0.6, cy);
        cairo_line_to(cr, cx + r * 0.6, cy);
        cairo_move_to(cr, cx, cy - r * 0.6);
        cairo_line_to(cr, cx, cy + r * 0.6);
        cairo_stroke(cr);
        break;
    case Icon::TicketMinor:
    case Icon::TicketMajor: {
        if (icon == Icon::TicketMinor) {
            cairo_set_source_rgb(cr, 0.4, 0.75, 1.0);
        } else {
            cairo_set_source_rgb(cr, 0.8, 0.4, 0.95);
        }
        const double w = size * 0.84;
        const double h = size * 0.56;
        cairo_rectangle(cr, cx - w / 2, cy - h / 2, w, h);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_arc(cr, cx - w / 2, cy, h * 0.18, 0, 2 * M_PI);
        cairo_arc(cr, cx + w / 2, cy, h * 0.18, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_set_line_width(cr, size * 0.04);
        cairo_rectangle(cr, cx - w * 0.3, cy - h * 0.28, w * 0.6, h * 0.56);
        cairo_stroke(cr);
        break;
    }
    case Icon::BallSilver:
    case Icon::BallGold:
        if (icon == Icon::BallSilver) {
            cairo_set_source_rgb(cr, 0.75, 0.78, 0.82);
        } else {
            cairo_set_source_rgb(cr, 0.95, 0.72, 0.15);
        }
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_arc(cr, cx - r * 0.35, cy - r * 0.35, r * 0.25, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Icon::Video:
        // A screen with a play mark: a watched video.
        cairo_set_source_rgb(cr, 0.25, 0.55, 0.95);
        cairo_rectangle(cr, cx - r, cy - r * 0.75, 2 * r, 1.5 * r);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, cx - r * 0.3, cy - r * 0.45);
        cairo_line_to(cr, cx + r * 0.45, cy);
        cairo_line_to(cr, cx - r * 0.3, cy + r * 0.45);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    }
}

void DrawIcons(const fs::path& path, const std::vector<Icon>& icons, int size) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size * static_cast<int>(icons.size()), size);
    cairo_t* cr = cairo_create(surface);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        DrawIcon(cr, icons[i], static_cast<double>(i) * size, 0, size);
    }
    cairo_destroy(cr);
    fs::create_directories(path.parent_path());
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// A player's avatar as vector art: a round face on a coloured ground, told apart by colour, eyes and mouth.
void DrawAvatar(const fs::path& path, int index, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const double c = size / 2.0;
    Colour ground = HueColour(static_cast<size_t>(index) * 2 + 40, 0.75);
    cairo_set_source_rgb(cr, ground.r, ground.g, ground.b);
    cairo_arc(cr, c, c, size * 0.48, 0, 2 * M_PI);
    cairo_fill(cr);
    Colour skin = HueColour(static_cast<size_t>(index) + 7, 0.95);
    cairo_set_source_rgb(cr, 0.5 + skin.r * 0.5, 0.45 + skin.g * 0.4, 0.35 + skin.b * 0.3);
    cairo_arc(cr, c, c * 1.05, size * 0.32, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.16);
    const double eye = size * (0.035 + 0.01 * (index % 3));
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, c + side * size * 0.12, c * 0.95, eye, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, size * 0.035);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double smile = 0.2 + 0.15 * (index % 2);
    cairo_arc(cr, c, c * 1.12, size * 0.14, smile * M_PI, (1 - smile) * M_PI);
    cairo_stroke(cr);
    cairo_destroy(cr);
    fs::create_directories(path.parent_path());
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

void Size(const std::string& image, int& width, int& height) {
    if (image == "stamp") {
        width = height = 96;
    } else if (image == "postcard") {
        width = 240;
        height = 160;
    } else {
        width = 270;
        height = 480;
    }
}

nlohmann::json BundleOf(const std::string& name, const std::string& relative, const std::string& bytes,
                        bool withHash) {
    nlohmann::json bundle{{"name", name}, {"path", relative}};
    if (withHash) {
        bundle["size"] = bytes.size();
        bundle["sha256"] = Platform::Crypto::Sha256Hex(bytes);
    }
    return bundle;
}

void WriteJson(const fs::path& path, const nlohmann::json& json) {
    WriteFile(path, json.dump(1) + "\n");
}

void WriteBuiltIn(const fs::path& assets) {
    nlohmann::json bundles = nlohmann::json::array();
    nlohmann::json entries = nlohmann::json::array();
    ZiBRunner::RunnerGame::RegisterTemplates();
    auto templates = Platform::Templates::Keys();
    templates.push_back("BlockerCanvas");
    std::sort(templates.begin(), templates.end());
    templates.erase(std::unique(templates.begin(), templates.end()), templates.end());
    for (const auto& key : templates) {
        entries.push_back({{"key", key}, {"kind", "template"}});
    }
    size_t seed = 0;
    const auto picture = [&](const std::string& key, int width, int height, const std::string& caption,
                             bool preload) {
        std::string relative = "Sprites/" + key + ".png";
        DrawPicture(assets / relative, width, height, ++seed, caption);
        bundles.push_back(BundleOf(key, relative, ReadFile(assets / relative), true));
        nlohmann::json entry{{"key", key}, {"kind", "sprite"}, {"bundle", key}};
        if (preload) {
            entry["labels"] = {"preload"};
        }
        entries.push_back(entry);
    };
    for (const auto& theme : Themes) {
        for (const auto& image : ThemeImages) {
            int width = 0;
            int height = 0;
            Size(image, width, height);
            // The first theme's pictures show at once; the rest load when asked.
            picture("theme_" + theme + "_" + image, width, height, theme, theme == "london");
        }
    }
    picture("theme_pachinko_gameBG", 270, 480, "pachinko", false);
    // The passport: the blank stamp, each city's stamp pictures and the generic set that stands in for a
    // theme without its own (up to a page's six slots).
    {
        const std::string relative = "Sprites/stamp_blank.png";
        DrawBlankStamp(assets / relative, 96);
        bundles.push_back(BundleOf("stamp_blank", relative, ReadFile(assets / relative), true));
        entries.push_back({{"key", "stamp_blank"}, {"kind", "sprite"}, {"bundle", "stamp_blank"}});
    }
    for (const auto& theme : Themes) {
        if (theme == "generic" || theme == "replay") {
            continue;
        }
        for (int n = 1; n <= CityStampPictures; ++n) {
            picture(theme + "_passportStamp_0" + std::to_string(n), 96, 96, theme + " " + std::to_string(n),
                    false);
        }
    }
    for (int n = 1; n <= GenericStampPictures; ++n) {
        picture("generic_passportStamp_0" + std::to_string(n), 96, 96, std::to_string(n), false);
    }
    // The currency icons: the sheet of the inline sprite tags and icon images (in the order the sprite
    // indexes count: coin, minor ticket, major ticket, silver ball, gold ball) and one picture each.
    const int iconSize = 64;
    const std::vector<std::pair<std::string, Icon>> sheet = {{"currency_coin", Icon::Coin},
                                                             {"currency_ticketMinor", Icon::TicketMinor},
                                                             {"currency_ticketMajor", Icon::TicketMajor},
                                                             {"currency_ballSilver", Icon::BallSilver},
                                                             {"currency_ballGold", Icon::BallGold}};
    {
        std::vector<Icon> icons;
        nlohmann::json sprites = nlohmann::json::array();
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            icons.push_back(sheet[i].second);
            sprites.push_back({{"name", sheet[i].first},
                               {"x", static_cast<int>(i) * iconSize},
                               {"y", 0},
                               {"width", iconSize},
                               {"height", iconSize}});
        }
        const std::string relative = "Sprites/currencySprites.png";
        DrawIcons(assets / relative, icons, iconSize);
        bundles.push_back(BundleOf("currencySprites", relative, ReadFile(assets / relative), true));
        entries.push_back({{"key", "currencySprites"},
                           {"kind", "sheet"},
                           {"bundle", "currencySprites"},
                           {"labels", {"preload"}},
                           {"sprites", sprites}});
    }
    // The inline icons of other texts: index 0 is a watched video (the video quest's totals).
    {
        const std::string relative = "Sprites/miscIcons.png";
        DrawIcons(assets / relative, {Icon::Video}, iconSize);
        bundles.push_back(BundleOf("miscIcons", relative, ReadFile(assets / relative), true));
        nlohmann::json sprites = nlohmann::json::array();
        sprites.push_back(
            {{"name", "misc_video"}, {"x", 0}, {"y", 0}, {"width", iconSize}, {"height", iconSize}});
        entries.push_back({{"key", "miscIcons"},
                           {"kind", "sheet"},
                           {"bundle", "miscIcons"},
                           {"labels", {"preload"}},
                           {"sprites", sprites}});
    }
    for (const auto& [key, icon] :
         std::vector<std::pair<std::string, Icon>>{{"icon_screw", Icon::Coin},
                                                   {"icon_ticket_major", Icon::TicketMajor},
                                                   {"icon_ticket_minor", Icon::TicketMinor},
                                                   {"icon_pachinko_silver", Icon::BallSilver},
                                                   {"icon_pachinko_gold", Icon::BallGold}}) {
        const std::string relative = "Sprites/" + key + ".png";
        DrawIcons(assets / relative, {icon}, iconSize);
        bundles.push_back(BundleOf(key, relative, ReadFile(assets / relative), true));
        entries.push_back({{"key", key}, {"kind", "sprite"}, {"bundle", key}, {"labels", {"preload"}}});
    }
    // The player avatars "ProfileUserAvatar{0}", loaded when a profile shows them.
    for (int i = 0; i < 6; ++i) {
        const std::string key = "ProfileUserAvatar" + std::to_string(i);
        const std::string relative = "Sprites/" + key + ".png";
        DrawAvatar(assets / relative, i, 128);
        bundles.push_back(BundleOf(key, relative, ReadFile(assets / relative), true));
        entries.push_back({{"key", key}, {"kind", "sprite"}, {"bundle", key}});
    }
    // The league icons and points icons the stand-in's league configurations name. A live-op league's main
    // "icon" names the popup it opens, which is a template already.
    {
        const auto configs = nlohmann::json::parse(ReadFile(assets / "backend/leagueconfigs.json"));
        std::vector<std::string> icons;
        for (const auto& config : configs) {
            const auto layout = config.find("VisualLayout");
            if (layout == config.end() || !layout->is_object()) {
                continue;
            }
            for (const char* field : {"LeaderboardAssetKey", "MainIconAssetKey"}) {
                const auto key = layout->value(field, std::string());
                if (!key.empty() && std::find(icons.begin(), icons.end(), key) == icons.end() &&
                    std::find(templates.begin(), templates.end(), key) == templates.end()) {
                    icons.push_back(key);
                }
            }
        }
        for (const auto& key : icons) {
            picture(key, 96, 96, key, false);
        }
    }
    // Each AudioTypeId member but Null names its sound event's key.
    for (const std::string_view each : VIDazedize::Settings::Audio::AudioTypeIdNames) {
        const std::string name(each);
        if (name == "Null") {
            continue;
        }
        std::string relative = "Audio/Events/" + name + ".json";
        bundles.push_back(BundleOf(name, relative, {}, false));
        entries.push_back({{"key", name}, {"kind", "soundEvent"}, {"bundle", name}, {"labels", {"preload"}}});
    }
    bundles.push_back(BundleOf("TalvirAudioMixer", "Audio/TalvirAudioMixer.json", {}, false));
    entries.push_back({{"key", "TalvirAudioMixer"},
                       {"kind", "mixer"},
                       {"bundle", "TalvirAudioMixer"},
                       {"labels", {"preload"}}});
    WriteJson(assets / "Content/BuiltIn.json",
              {{"id", "BuiltIn"}, {"bundles", bundles}, {"entries", entries}});
}

// The stand-in's buckets: a delayed game catalogue with a theme picture and a sound, an empty core one,
// and a catalogue whose bundle's bytes miss the recorded hash.
void WriteRemote(const fs::path& assets) {
    const fs::path game = assets / "backend/content/game/ZiB/Android";
    const fs::path shared = assets / "backend/content/shared/iOS/Android";
    DrawPicture(game / "theme_berlin_lobbyBG.png", 270, 480, 99, "berlin");
    std::string picture = ReadFile(game / "theme_berlin_lobbyBG.png");
    std::string sound = R"({"clips": ["SFX_Remote_Fanfare.wav"], "loop": false, "volume": 0.8})"
                        "\n";
    WriteFile(game / "SFX_Remote_Fanfare.json", sound);
    // Its clip is a bundle of the same catalogue, downloaded with it.
    std::string clip = ReadFile(assets / "Audio/Clips/SFX_WinCelebration.wav");
    WriteFile(game / "SFX_Remote_Fanfare.wav", clip);
    WriteJson(
        game / "catalog_delayed.json",
        {{"id", "GameDelayed"},
         {"bundles",
          {BundleOf("theme_berlin", "theme_berlin_lobbyBG.png", picture, true),
           BundleOf("SFX_Remote_Fanfare", "SFX_Remote_Fanfare.json", sound, true),
           BundleOf("SFX_Remote_Fanfare.wav", "SFX_Remote_Fanfare.wav", clip, true)}},
         {"entries",
          {{{"key", "theme_berlin_lobbyBG"}, {"kind", "sprite"}, {"bundle", "theme_berlin"}},
           {{"key", "SFX_Remote_Fanfare"}, {"kind", "soundEvent"}, {"bundle", "SFX_Remote_Fanfare"}}}}});
    WriteJson(
        shared / "catalog_core.json",
        {{"id", "SharedCore"}, {"bundles", nlohmann::json::array()}, {"entries", nlohmann::json::array()}});
    std::string tampered = picture;
    tampered[tampered.size() / 2] ^= 0x5a;
    WriteFile(game / "tampered_picture.png", tampered);
    WriteJson(
        game / "catalog_tampered.json",
        {{"id", "GameTampered"},
         {"bundles", {BundleOf("tampered", "tampered_picture.png", picture, true)}},
         {"entries", {{{"key", "theme_tampered_lobbyBG"}, {"kind", "sprite"}, {"bundle", "tampered"}}}}});
}

} // namespace

int main(int argc, char** argv) {
    const std::string argument = argc == 2 ? argv[1] : "";
    if (argument == "--help" || argument == "-h") {
        std::printf("usage: zib-content-tool <assets folder>\n");
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: zib-content-tool <assets folder>\n");
        return 2;
    }
    fs::path assets = argv[1];
    // Only an assets folder that is there: a mistyped option must not become a new folder.
    std::error_code error;
    if (!fs::is_directory(assets / "backend", error)) {
        std::fprintf(stderr, "zib-content-tool: %s is not an assets folder (it has no backend folder)\n",
                     assets.string().c_str());
        return 1;
    }
    WriteBuiltIn(assets);
    WriteRemote(assets);
    return 0;
}
