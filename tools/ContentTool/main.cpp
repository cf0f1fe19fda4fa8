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
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The built-in themes, "london" first, then the "generic" and "replay" sets.
const std::vector<std::string> Themes = {"london", "paris", "newyork",  "rome",      "tokyo",   "sydney",
                                         "cairo",  "rio",   "istanbul", "amsterdam", "generic", "replay"};
// Each name ends a sprite key ("theme_london_stamp") and also goes to Size(), which picks the
// picture's dimensions from it. The order here and in Themes decides which seed, and so which
// colours, a picture gets.
const std::vector<std::string> ThemeImages = {"lobbyBG", "gameBG", "stamp", "postcard"};
// Stamps are numbered from 1, and their keys put a literal "0" before the number, so the two-digit
// form holds for counts up to nine.
const int CityStampPictures = 2;
const int GenericStampPictures = 6;

// Channels run from 0 to 1, the range cairo's source colours take.
struct Colour {
    double r, g, b;
};

// Turns a seed into a repeatable colour. The seed times the golden ratio's fraction, modulo 1,
// spreads neighbouring seeds round the colour wheel, and the result is scaled to six sectors. Seed
// 1 gives hue 3.708, so x is 0.292 and case 3 picks {0, 0.292, 1}; at lightness 0.45 that becomes
// about {0.08, 0.21, 0.53}.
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
    // Blends the pure hue with a dark grey of 0.15: lightness 1 keeps the hue as it is, and lower
    // values pull all three channels towards that grey.
    return {c.r * lightness + (1 - lightness) * 0.15, c.g * lightness + (1 - lightness) * 0.15,
            c.b * lightness + (1 - lightness) * 0.15};
}

// Reads in binary mode so the string holds the exact bytes on disk, which the catalogue hashes
// depend on. A file that cannot be opened comes back as an empty string, with no error raised.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the parent folders first, because an output stream does not create them. An existing file
// is replaced, and binary mode keeps "\n" as one byte, so a hash taken from the string also fits
// the file.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Flat bands, a sun and the caption: small files that still tell the pictures apart.
void DrawPicture(const fs::path& path, int width, int height, size_t seed, const std::string& caption) {
    // RGB24 has no alpha; the bands below cover the whole surface, so no background is needed.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    const int bands = 4;
    for (int i = 0; i < bands; ++i) {
        // The bands get lighter from top to bottom: 0.45, 0.57, 0.69 and 0.81, all in the seed's
        // one hue.
        Colour c = HueColour(seed, 0.45 + 0.12 * i);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        // The extra pixel closes the gaps integer division can leave. At height 98 the tops are 0,
        // 24, 49 and 73 while 98 / 4 is 24, so without it the second band would stop at 48 and
        // leave row 48 black.
        cairo_rectangle(cr, 0, height * i / bands, width, height / bands + 1);
        cairo_fill(cr);
    }
    // Three seeds further on is a fixed shift of about 0.85 of the colour wheel, so the sun's hue
    // differs from the bands' whatever the seed.
    Colour sun = HueColour(seed + 3, 0.95);
    cairo_set_source_rgb(cr, sun.r, sun.g, sun.b);
    cairo_arc(cr, width * 0.72, height * 0.22, std::min(width, height) * 0.14, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // The floor of 10 matters for the stamps: a width of 96 would give a size of 8, while 270
    // gives 22.5.
    cairo_set_font_size(cr, std::max(10.0, width / 12.0));
    cairo_text_extents_t extents;
    cairo_text_extents(cr, caption.c_str(), &extents);
    // The ink of a text starts x_bearing away from the point it is drawn at, so the bearing is
    // taken off to centre what is seen. The y value is the baseline, not the middle of the
    // letters.
    cairo_move_to(cr, (width - extents.width) / 2 - extents.x_bearing, height * 0.6);
    cairo_show_text(cr, caption.c_str());
    // The context is finished before the surface is written out, and the surface itself has to
    // stay alive until the PNG is done. The other drawing functions keep the same order.
    cairo_destroy(cr);
    fs::create_directories(path.parent_path());
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// The passport's empty slot: a faint square with a dashed edge, so an unearned stamp reads as a gap.
void DrawBlankStamp(const fs::path& path, int size) {
    // A new ARGB32 surface starts fully transparent, so the margin round the square stays clear.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0.55, 0.5, 0.42, 0.18);
    cairo_rectangle(cr, size * 0.08, size * 0.08, size * 0.84, size * 0.84);
    cairo_fill(cr);
    // The two lengths are dash and gap, scaled with the picture: 7.68 and 4.8 pixels at size 96.
    const double dash[] = {size * 0.08, size * 0.05};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, size * 0.04);
    cairo_set_source_rgba(cr, 0.45, 0.4, 0.33, 0.7);
    // The fill above used up the path, so the same square is laid down again for the edge. The
    // stroke straddles that line, half of its width falling outside the fill.
    cairo_rectangle(cr, size * 0.08, size * 0.08, size * 0.84, size * 0.84);
    cairo_stroke(cr);
    cairo_destroy(cr);
    fs::create_directories(path.parent_path());
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// The currency icons as vector art: a gold screw head, two tickets, two pachinko balls.
enum class Icon { Coin, TicketMinor, TicketMajor, BallSilver, BallGold, Video };

// Draws one icon in the square cell whose top left corner is (x, y), with all measures scaled from
// size, so the same art serves the sheet, the single pictures and the stacks. It leaves its colour
// and line width set on the context; each case therefore sets its own before painting.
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
        // The second move starts a separate line, so one stroke paints both bars of the cross.
        cairo_move_to(cr, cx, cy - r * 0.6);
        cairo_line_to(cr, cx, cy + r * 0.6);
        cairo_stroke(cr);
        break;
    case Icon::TicketMinor:
    case Icon::TicketMajor: {
        // The two tickets share one shape and differ by this colour alone; the two balls below are
        // handled the same way.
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
        // With no move between them, cairo joins the two circles by a line along cy. Closing the
        // path for the fill runs back along that same line, so it encloses no area and just the
        // two circles show.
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
        // A translucent white spot up and to the left of the centre makes the flat disc read as a
        // shiny ball.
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

// Paints the icons in one row, icon i starting at x = i * size. The sprite rectangles WriteBuiltIn
// records for a sheet rely on that layout; a list of one gives a plain square picture.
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

// A transparent picture of that size, drawn by `draw` and written as a PNG.
void WritePicture(const fs::path& path, int width, int height, const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // The callback runs right here, before this function returns, so callers may capture their
    // locals by reference. It must neither destroy the context nor keep it for later.
    draw(cr);
    cairo_destroy(cr);
    fs::create_directories(path.parent_path());
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// Several icons fanned out, front one last: a stack reads as "more" the more it holds.
void DrawStack(const fs::path& path, Icon icon, int count, int size) {
    WritePicture(path, size, size, [&](cairo_t* cr) {
        // A lone icon nearly fills the picture; several are drawn smaller to leave room for the
        // fan.
        const double each = size * (count == 1 ? 0.9 : 0.66);
        for (int i = 0; i < count; ++i) {
            // t runs from 0 for the back icon to 1 for the front one. The test for a single icon
            // also keeps count - 1 from being a zero divisor.
            const double t = count == 1 ? 0.5 : static_cast<double>(i) / (count - 1);
            const double x = (size - each) * t;
            // The fan climbs from lower left to upper right. For three icons at size 128 each is
            // 84.48 wide, so x is 0, 21.76 and 43.52 while y is about 41.5, 28.4 and 15.4.
            const double y = (size - each) * (1.0 - t) * 0.6 + (count == 1 ? size * 0.05 : size * 0.12);
            DrawIcon(cr, icon, x, y, each);
        }
    });
}

// Adds a five-pointed star to the current path and paints nothing; the caller sets the colour and
// fills. Ten points 36 degrees apart alternate between the outer and inner radius.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        // Cairo's y axis points down, so -90 degrees is straight up and the first outer point is
        // the star's top.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
        } else {
            cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
        }
    }
    cairo_close_path(cr);
}

// A league's badge (a shield with a star, in the tier's colour) or its points icon (a round medal).
void DrawLeagueBadge(const fs::path& path, int size, Colour tier, bool shield) {
    WritePicture(path, size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        if (shield) {
            cairo_move_to(cr, size * 0.14, size * 0.12);
            cairo_line_to(cr, size * 0.86, size * 0.12);
            cairo_line_to(cr, size * 0.86, size * 0.5);
            // The two curves mirror each other and meet in the shield's point at the bottom
            // middle.
            cairo_curve_to(cr, size * 0.86, size * 0.75, size * 0.6, size * 0.88, c, size * 0.95);
            cairo_curve_to(cr, size * 0.4, size * 0.88, size * 0.14, size * 0.75, size * 0.14, size * 0.5);
            cairo_close_path(cr);
        } else {
            cairo_arc(cr, c, c, size * 0.44, 0, 2 * M_PI);
        }
        cairo_set_source_rgb(cr, tier.r, tier.g, tier.b);
        // The path is kept after the fill so the stroke below can outline the same shape in a
        // darker tone of the tier's colour.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, size * 0.06);
        cairo_set_source_rgb(cr, tier.r * 0.55, tier.g * 0.55, tier.b * 0.55);
        cairo_stroke(cr);
        // On the shield the star sits a little above the middle, since the shape narrows towards
        // its point.
        Star(cr, c, shield ? size * 0.48 : c, size * 0.24, size * 0.1);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
}

// The colour of a league tier named in its key ("LeagueIconGold"), grey for a name it does not know.
Colour TierColour(const std::string& key) {
    // The names are looked for anywhere in the key, with case respected, and the first hit in this
    // order wins. A key holding two of the names takes the colour of the one listed earlier.
    const std::vector<std::pair<std::string, Colour>> tiers = {
        {"Starter", {0.35, 0.75, 0.4}},  {"Rookie", {0.2, 0.7, 0.75}},  {"Bronze", {0.8, 0.5, 0.25}},
        {"Silver", {0.75, 0.77, 0.82}},  {"Gold", {1.0, 0.78, 0.2}},    {"Platinum", {0.6, 0.88, 0.92}},
        {"Scarlet", {0.85, 0.18, 0.22}}, {"Legend", {0.58, 0.3, 0.88}}, {"HardChallenge", {0.9, 0.3, 0.15}}};
    for (const auto& [name, colour] : tiers) {
        if (key.find(name) != std::string::npos) {
            return colour;
        }
    }
    return {0.6, 0.6, 0.65};
}

// DrawBooster chooses both the tile's colour and the tool from this value, and WriteBuiltIn pairs
// each member with its sprite key.
enum class Booster { Undo, RemoveScrew, Hammer, Replay };

// A booster button's picture: a round tile with the booster's tool in white.
void DrawBooster(const fs::path& path, Booster booster, int size) {
    WritePicture(path, size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        // The last branch is the replay's green, reached by whatever the tests before it do not
        // catch. A new member needs a test here and a case in the switch, or it would show as a
        // green tile with no tool.
        const Colour ground = booster == Booster::Undo          ? Colour{0.25, 0.55, 0.95}
                              : booster == Booster::RemoveScrew ? Colour{0.95, 0.45, 0.2}
                              : booster == Booster::Hammer      ? Colour{0.55, 0.35, 0.85}
                                                                : Colour{0.25, 0.7, 0.45};
        cairo_arc(cr, c, c, size * 0.46, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, ground.r, ground.g, ground.b);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, size * 0.08);
        switch (booster) {
        case Booster::Undo:
        case Booster::Replay: {
            // An arrow bent back on itself; the replay's goes all the way round.
            const double r = size * 0.22;
            // Angles grow clockwise on screen because y points down. The undo arrow sweeps from
            // 0.15 to 1.25 pi, about 198 degrees, and the replay arrow from 0.1 to 1.85 pi, about
            // 315 degrees.
            const double from = booster == Booster::Undo ? M_PI * 0.15 : M_PI * 0.1;
            const double to = booster == Booster::Undo ? M_PI * 1.25 : M_PI * 1.85;
            cairo_arc(cr, c, c, r, from, to);
            cairo_stroke(cr);
            // The head is placed where the arc ends. For undo at size 128 the centre is 64 and the
            // radius 28.16, which puts the tip near (44.1, 44.1). The triangle's corners are fixed
            // offsets from there and do not turn with the arc, so changing an end angle means
            // checking the head's look again.
            const double tipX = c + r * std::cos(to);
            const double tipY = c + r * std::sin(to);
            cairo_move_to(cr, tipX - size * 0.12, tipY - size * 0.02);
            cairo_line_to(cr, tipX + size * 0.02, tipY - size * 0.1);
            cairo_line_to(cr, tipX + size * 0.06, tipY + size * 0.08);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        }
        case Booster::RemoveScrew:
            // A screw head with its slot, and a cross beside it: take it out.
            cairo_arc(cr, c - size * 0.06, c + size * 0.04, size * 0.2, 0, 2 * M_PI);
            cairo_fill(cr);
            // Stroking the slot in the tile's own colour makes it look cut into the white head.
            // White has to be set again afterwards for the cross.
            cairo_set_source_rgb(cr, ground.r, ground.g, ground.b);
            cairo_move_to(cr, c - size * 0.18, c + size * 0.04);
            cairo_line_to(cr, c + size * 0.06, c + size * 0.04);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_set_line_width(cr, size * 0.06);
            cairo_move_to(cr, c + size * 0.14, c - size * 0.3);
            cairo_line_to(cr, c + size * 0.3, c - size * 0.14);
            cairo_move_to(cr, c + size * 0.3, c - size * 0.3);
            cairo_line_to(cr, c + size * 0.14, c - size * 0.14);
            cairo_stroke(cr);
            break;
        case Booster::Hammer:
            // The handle runs from lower left to upper right, and the round line cap set above
            // softens its ends.
            cairo_move_to(cr, c - size * 0.16, c + size * 0.26);
            cairo_line_to(cr, c + size * 0.08, c - size * 0.06);
            cairo_stroke(cr);
            // The head is a rectangle drawn round the origin, so moving the origin first and then
            // rotating turns it 45 degrees about its own centre. Restoring drops that transform
            // again.
            cairo_save(cr);
            cairo_translate(cr, c + size * 0.1, c - size * 0.1);
            cairo_rotate(cr, M_PI / 4);
            cairo_rectangle(cr, -size * 0.2, -size * 0.08, size * 0.4, size * 0.16);
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        }
    });
}

// The ad-removal offer's icon: a screen with "AD" struck through.
void DrawNoAds(const fs::path& path, int size) {
    WritePicture(path, size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.98);
        cairo_rectangle(cr, size * 0.14, size * 0.24, size * 0.72, size * 0.52);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.2, 0.25, 0.45);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, size * 0.3);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, "AD", &extents);
        // Centres the ink both ways. The vertical bearing is negative for letters above the
        // baseline, so subtracting it moves the baseline down: ink 40 high with a bearing of -40
        // puts the baseline 20 below the centre.
        cairo_move_to(cr, c - extents.width / 2 - extents.x_bearing,
                      c - extents.height / 2 - extents.y_bearing);
        cairo_show_text(cr, "AD");
        cairo_set_source_rgb(cr, 0.9, 0.2, 0.2);
        cairo_set_line_width(cr, size * 0.08);
        cairo_arc(cr, c, c, size * 0.42, 0, 2 * M_PI);
        cairo_move_to(cr, c - size * 0.3, c - size * 0.3);
        cairo_line_to(cr, c + size * 0.3, c + size * 0.3);
        cairo_stroke(cr);
    });
}

// The bonus wheel's round board: wedges in two colours under a gold rim, one per segment.
void DrawWheelBoard(const fs::path& path, int size, int wedges) {
    WritePicture(path, size, size, [&](cairo_t* cr) {
        const double c = size / 2.0;
        const double r = size * 0.46;
        for (int i = 0; i < wedges; ++i) {
            // The first segment sits at the top, so its wedge is centred there.
            const double from = -M_PI / 2 + (i - 0.5) * 2 * M_PI / wedges;
            const double to = from + 2 * M_PI / wedges;
            // Starting at the centre lets cairo draw one straight side when the arc begins;
            // closing the path draws the other.
            cairo_move_to(cr, c, c);
            cairo_arc(cr, c, c, r, from, to);
            cairo_close_path(cr);
            // Colours alternate by index, so an even number of wedges is needed for the last one
            // to differ from the first beside it.
            if (i % 2 == 0) {
                cairo_set_source_rgb(cr, 0.45, 0.2, 0.65);
            } else {
                cairo_set_source_rgb(cr, 0.95, 0.55, 0.2);
            }
            cairo_fill(cr);
        }
        // The rim and the hub come after the wedges, so they cover the outer edges and the point
        // where all the wedges meet.
        cairo_set_source_rgb(cr, 1.0, 0.8, 0.25);
        cairo_set_line_width(cr, size * 0.04);
        cairo_arc(cr, c, c, r, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, c, c, size * 0.07, 0, 2 * M_PI);
        cairo_fill(cr);
    });
}

// A player's avatar as vector art: a round face on a coloured ground, told apart by colour, eyes and mouth.
void DrawAvatar(const fs::path& path, int index, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const double c = size / 2.0;
    // Ground and face take seeds from different offsets and steps, so the two hues do not move
    // together from one avatar to the next. Avatar 0 uses seeds 40 and 7, avatar 1 uses 42 and 8.
    Colour ground = HueColour(static_cast<size_t>(index) * 2 + 40, 0.75);
    cairo_set_source_rgb(cr, ground.r, ground.g, ground.b);
    cairo_arc(cr, c, c, size * 0.48, 0, 2 * M_PI);
    cairo_fill(cr);
    Colour skin = HueColour(static_cast<size_t>(index) + 7, 0.95);
    // Just part of the hue is mixed in over a fixed base, which keeps the face light enough for
    // the dark eyes and mouth to stand out.
    cairo_set_source_rgb(cr, 0.5 + skin.r * 0.5, 0.45 + skin.g * 0.4, 0.35 + skin.b * 0.3);
    cairo_arc(cr, c, c * 1.05, size * 0.32, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.16);
    // The eyes have three sizes and the mouth below has two widths. Since 3 and 2 share no factor,
    // indexes 0 to 5 all get a different pair, and a seventh avatar would repeat the first one's
    // features in other colours.
    const double eye = size * (0.035 + 0.01 * (index % 3));
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, c + side * size * 0.12, c * 0.95, eye, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, size * 0.035);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double smile = 0.2 + 0.15 * (index % 2);
    // The arc passes through 90 degrees, which is downwards here, so the mouth curves into a
    // smile. It runs from 0.2 to 0.8 pi for even indexes and from 0.35 to 0.65 pi, a narrower
    // mouth, for odd ones.
    cairo_arc(cr, c, c * 1.12, size * 0.14, smile * M_PI, (1 - smile) * M_PI);
    cairo_stroke(cr);
    cairo_destroy(cr);
    fs::create_directories(path.parent_path());
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// Returns the pixel size through the two references. Both backgrounds reach the last branch, as
// would a name not listed here.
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

// Builds one bundle record for a catalogue. Without withHash the size and hash fields are left out
// altogether and bytes is not looked at. The hash describes the bytes passed in, not the file at
// the path; WriteRemote uses that for its mismatched bundle.
nlohmann::json BundleOf(const std::string& name, const std::string& relative, const std::string& bytes,
                        bool withHash) {
    nlohmann::json bundle{{"name", name}, {"path", relative}};
    if (withHash) {
        bundle["size"] = bytes.size();
        bundle["sha256"] = Platform::Crypto::Sha256Hex(bytes);
    }
    return bundle;
}

// Indents by one space and ends with a newline. The library's default objects keep their keys
// sorted, so the same content gives the same text on each run.
void WriteJson(const fs::path& path, const nlohmann::json& json) {
    WriteFile(path, json.dump(1) + "\n");
}

// Gathers two lists side by side: bundles, which say where a file lies, and entries, which map a
// key to a kind and, except for templates, to a bundle by name. Each step draws its file, reads it
// back to hash it, then adds to both lists. The catalogue is written at the very end, so an
// exception on the way leaves the previous one in place beside the pictures already redrawn.
void WriteBuiltIn(const fs::path& assets) {
    nlohmann::json bundles = nlohmann::json::array();
    nlohmann::json entries = nlohmann::json::array();
    // Has to come before Keys() is read, so that what it registers is in the list.
    ZiBRunner::RunnerGame::RegisterTemplates();
    auto templates = Platform::Templates::Keys();
    templates.push_back("BlockerCanvas");
    // unique() drops just neighbouring duplicates, hence the sort before it; "BlockerCanvas" may
    // already be among the keys. The cleaned list is used again below to filter the league icons.
    std::sort(templates.begin(), templates.end());
    templates.erase(std::unique(templates.begin(), templates.end()), templates.end());
    for (const auto& key : templates) {
        entries.push_back({{"key", key}, {"kind", "template"}});
    }
    // One counter for all captioned pictures, raised before each use. The themes take seeds 1 to
    // 48, the pachinko background 49, the city stamps 50 to 69 and the generic stamps 70 to 75. A
    // picture added in the middle shifts the colours, and so the hashes, of all that follow it.
    size_t seed = 0;
    const auto picture = [&](const std::string& key, int width, int height, const std::string& caption,
                             bool preload) {
        std::string relative = "Sprites/" + key + ".png";
        DrawPicture(assets / relative, width, height, ++seed, caption);
        // The hash is taken from the file as it lies on disk, so the picture must be drawn first.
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
        // Drawn on its own path rather than through `picture`, so it takes no seed and keeps its
        // transparency.
        DrawBlankStamp(assets / relative, 96);
        bundles.push_back(BundleOf("stamp_blank", relative, ReadFile(assets / relative), true));
        entries.push_back({{"key", "stamp_blank"}, {"kind", "sprite"}, {"bundle", "stamp_blank"}});
    }
    for (const auto& theme : Themes) {
        // These two are not cities: the generic set gets its stamps in the next loop, and replay
        // gets none.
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
    // This one list sets both the order of the icons in the picture and the index and rectangle of
    // each sprite. Reordering it changes what an index stands for.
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
    // The same art as on the sheet, one file per icon under separate keys, for uses that want a
    // whole picture instead of a part of the sheet.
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
    // Every drawn picture below is one bundle and one preloaded sprite entry.
    const auto drawn = [&](const std::string& key, const std::function<void(const fs::path&)>& draw) {
        const std::string relative = "Sprites/" + key + ".png";
        draw(assets / relative);
        bundles.push_back(BundleOf(key, relative, ReadFile(assets / relative), true));
        entries.push_back({{"key", key}, {"kind", "sprite"}, {"bundle", key}, {"labels", {"preload"}}});
    };
    // The booster buttons' and purchase popup's pictures.
    for (const auto& [key, booster] :
         std::vector<std::pair<std::string, Booster>>{{"PowerupUndoIcon", Booster::Undo},
                                                      {"PowerupRemoveScrewIcon", Booster::RemoveScrew},
                                                      {"PowerupHammerIcon", Booster::Hammer},
                                                      {"PowerupReplayIcon", Booster::Replay}}) {
        // The init capture makes a copy: before C++20 a lambda cannot capture a structured binding
        // by its name alone.
        drawn(key, [booster = booster](const fs::path& path) { DrawBooster(path, booster, 128); });
    }
    // The shop's offer icons: a stack per size of offer, one to three of the currency's icon.
    for (const auto& [name, icon] :
         std::vector<std::pair<std::string, Icon>>{{"coin", Icon::Coin},
                                                   {"ticket_minor", Icon::TicketMinor},
                                                   {"ticket_major", Icon::TicketMajor}}) {
        // The count is both the number of icons drawn and the key's last digit, as in
        // "icon_coin_stack01" to "icon_coin_stack03".
        for (int count = 1; count <= 3; ++count) {
            drawn("icon_" + name + "_stack0" + std::to_string(count),
                  [icon = icon, count](const fs::path& path) { DrawStack(path, icon, count, 128); });
        }
    }
    drawn("icon_no_ads", [](const fs::path& path) { DrawNoAds(path, 128); });
    // The bonus wheel's board, with a wedge under each of the fixture's six segments.
    drawn("BonusWheelBoard", [](const fs::path& path) { DrawWheelBoard(path, 512, 6); });
    // The league icons and points icons the stand-in's league configurations name. A live-op league's main
    // "icon" names the popup it opens, which is a template already.
    {
        // Read as input and not made by this tool. If it is absent or not valid JSON, parse()
        // throws and the run ends before the catalogue is written.
        const auto configs = nlohmann::json::parse(ReadFile(assets / "backend/leagueconfigs.json"));
        std::vector<std::string> icons;
        for (const auto& config : configs) {
            const auto layout = config.find("VisualLayout");
            // A configuration without a VisualLayout object names no icons and is passed over.
            if (layout == config.end() || !layout->is_object()) {
                continue;
            }
            for (const char* field : {"LeaderboardAssetKey", "MainIconAssetKey"}) {
                // An absent field gives the empty string, which the test below drops; a field of
                // another type than string makes value() throw.
                const auto key = layout->value(field, std::string());
                // Leagues may share an icon, so a key is kept once, in the order first met. A key
                // that is already a template is left out, or the catalogue would hold two entries
                // of different kinds for it.
                if (!key.empty() && std::find(icons.begin(), icons.end(), key) == icons.end() &&
                    std::find(templates.begin(), templates.end(), key) == templates.end()) {
                    icons.push_back(key);
                }
            }
        }
        for (const auto& key : icons) {
            const std::string relative = "Sprites/" + key + ".png";
            // A key containing "Points" gets the round medal, any other the shield:
            // "LeagueIconGold" becomes a gold shield.
            DrawLeagueBadge(assets / relative, 96, TierColour(key), key.find("Points") == std::string::npos);
            bundles.push_back(BundleOf(key, relative, ReadFile(assets / relative), true));
            entries.push_back({{"key", key}, {"kind", "sprite"}, {"bundle", key}});
        }
    }
    // Each AudioTypeId member but Null names its sound event's key.
    for (const std::string_view each : VIDazedize::Settings::Audio::AudioTypeIdNames) {
        // The names come as string views; a string is needed to join them into the path.
        const std::string name(each);
        if (name == "Null") {
            continue;
        }
        std::string relative = "Audio/Events/" + name + ".json";
        // The sound files are not written here, so the record holds the name and path without size
        // or hash, and the empty bytes go unused. The mixer below is recorded the same way.
        bundles.push_back(BundleOf(name, relative, {}, false));
        entries.push_back({{"key", name}, {"kind", "soundEvent"}, {"bundle", name}, {"labels", {"preload"}}});
    }
    bundles.push_back(BundleOf("TalvirAudioMixer", "Audio/TalvirAudioMixer.json", {}, false));
    entries.push_back({{"key", "TalvirAudioMixer"},
                       {"kind", "mixer"},
                       {"bundle", "TalvirAudioMixer"},
                       {"labels", {"preload"}}});
    // Bundle paths in this catalogue are relative to the assets folder, not to the Content folder
    // it is written to.
    WriteJson(assets / "Content/BuiltIn.json",
              {{"id", "BuiltIn"}, {"bundles", bundles}, {"entries", entries}});
}

// The stand-in's buckets: a delayed game catalogue with a theme picture and a sound, an empty core one,
// and a catalogue whose bundle's bytes miss the recorded hash.
void WriteRemote(const fs::path& assets) {
    const fs::path game = assets / "backend/content/game/ZiB/Android";
    const fs::path shared = assets / "backend/content/shared/iOS/Android";
    // Seed 99 lies outside the 1 to 75 that the built-in pictures use.
    DrawPicture(game / "theme_berlin_lobbyBG.png", 270, 480, 99, "berlin");
    // The bytes are kept because they serve twice: for the delayed catalogue's hash, and as the
    // source of the altered copy further down.
    std::string picture = ReadFile(game / "theme_berlin_lobbyBG.png");
    std::string sound = R"({"clips": ["SFX_Remote_Fanfare.wav"], "loop": false, "volume": 0.8})"
                        "\n";
    // The very string written here is hashed below, so file and record agree.
    WriteFile(game / "SFX_Remote_Fanfare.json", sound);
    // Its clip is a bundle of the same catalogue, downloaded with it.
    std::string clip = ReadFile(assets / "Audio/Clips/SFX_WinCelebration.wav");
    WriteFile(game / "SFX_Remote_Fanfare.wav", clip);
    // Three bundles but two entries: the clip has no key of its own and is reached through the
    // sound event. An entry refers to its bundle by name, so "theme_berlin" has to be spelled
    // alike in both places.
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
    // Both lists are present but empty, a valid catalogue that offers nothing.
    WriteJson(
        shared / "catalog_core.json",
        {{"id", "SharedCore"}, {"bundles", nlohmann::json::array()}, {"entries", nlohmann::json::array()}});
    std::string tampered = picture;
    // XOR with a non-zero value is certain to change the middle byte, while the length stays the
    // same. The recorded size therefore still fits and the hash alone gives the change away.
    tampered[tampered.size() / 2] ^= 0x5a;
    WriteFile(game / "tampered_picture.png", tampered);
    // The record is built from `picture`, the unaltered bytes, while the file holds `tampered`.
    // Passing `tampered` here would make the hash match and defeat the purpose of this catalogue.
    WriteJson(
        game / "catalog_tampered.json",
        {{"id", "GameTampered"},
         {"bundles", {BundleOf("tampered", "tampered_picture.png", picture, true)}},
         {"entries", {{{"key", "theme_tampered_lobbyBG"}, {"kind", "sprite"}, {"bundle", "tampered"}}}}});
}

} // namespace

// Exit codes are 0 for success or help, 1 for a folder that does not fit and 2 for a wrong number
// of arguments.
int main(int argc, char** argv) {
    // Stays empty unless there is exactly one argument, so a help option given along with others
    // ends in the usage error instead.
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
    // Asks for the backend folder because the league configurations are read from it. The overload
    // with an error code reports a path it cannot examine as false instead of throwing.
    if (!fs::is_directory(assets / "backend", error)) {
        std::fprintf(stderr, "zib-content-tool: %s is not an assets folder (it has no backend folder)\n",
                     assets.string().c_str());
        return 1;
    }
    // The two steps do not read each other's output; both need assets that are already in the
    // folder.
    WriteBuiltIn(assets);
    WriteRemote(assets);
    return 0;
}
