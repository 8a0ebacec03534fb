// SPDX-License-Identifier: GPL-3.0-or-later
// Watches a character's window on the screen and checks each picture of it against the
// character's own frames over the known background: composited, a pixel must be the frame's
// blended over the background; not composited, a pixel is the background or the frame's colour
// at full alpha, half-transparent parts dithered to about their share of pixels. Either way no
// pixel is darker than both the frame and the background, and no picture mixes the shape of one
// frame with the paint of another, which no frame matches. It watches from the moment the window
// shows until a second after it hides (or SECONDS), and the place must then show the background
// alone.
// Usage: frame_check CHARACTER.acs blended|dithered WINDOW_NAME BACKGROUND.png SECONDS REPORT_DIR
// The background is the picture the root window shows, from the screen's top left corner, which
//        frame_check background BACKGROUND.png
// puts there, as desktops do: the root's background and the pixmap a compositor draws.
#include "charfile/CharacterFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Owns a reply from xcb, which is malloc'd and has to be freed by the caller. The deleter is a
// plain function pointer, so each construction must pass &std::free; a null reply is held without
// calling it.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Where the watched window is, in the root's coordinates and without its border, so the rectangle
// can be read straight from the root and cut from the background picture.
struct Place {
    xcb_window_t window = XCB_NONE;
    QRect rect;
};

// Waits for the server's answer. The 0 asks it to create an atom that does not exist yet, so
// XCB_ATOM_NONE comes back only when the request itself failed.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The viewable window the window manager lists with this title, and where it is.
std::optional<Place> Find(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t clients,
                          const std::string& name) {
    const Reply<xcb_get_property_reply_t> list(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, clients, XCB_ATOM_WINDOW, 0, 4096),
            nullptr),
        &std::free);
    if (!list) {
        return std::nullopt;
    }
    // This points into the reply's own memory, so `list` must live as long as the loop. The length
    // is in bytes and a window id takes four: 12 bytes are 3 windows, and an absent property has
    // length 0, which ends the search with nothing found.
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    for (int i = 0; i < count; ++i) {
        const Reply<xcb_get_property_reply_t> title(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, windows[i], XCB_ATOM_WM_NAME,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                   nullptr),
            &std::free);
        // The property's value has no terminating zero, hence the explicit length. The comparison
        // is exact, byte for byte, and a window that vanished since the list was read gives no
        // reply and is passed over.
        if (!title || std::string(static_cast<const char*>(xcb_get_property_value(title.get())),
                                  static_cast<std::size_t>(
                                      xcb_get_property_value_length(title.get()))) != name) {
            continue;
        }
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, windows[i]), nullptr),
            &std::free);
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, windows[i]), nullptr),
            &std::free);
        // A window manager may put the window inside a frame of its own, and the geometry's
        // position is relative to that parent. Translating the window's corner 0,0 gives its place
        // on the root instead.
        const Reply<xcb_translate_coordinates_reply_t> at(
            xcb_translate_coordinates_reply(
                connection, xcb_translate_coordinates(connection, windows[i], root, 0, 0), nullptr),
            &std::free);
        // The window can go away between these requests, so all three replies are needed. Viewable
        // means that its ancestors are mapped too, not just the window.
        if (attributes && geometry && at && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
            return Place{windows[i],
                         QRect(at->dst_x, at->dst_y, geometry->width, geometry->height)};
        }
    }
    return std::nullopt;
}

// Reads the root rather than the window, so the picture holds what the screen shows there, the
// background included once the window is gone. A failed request, such as for a rectangle reaching
// past the root, gives a null image.
QImage Capture(xcb_connection_t* connection, xcb_window_t root, const QRect& rect) {
    const Reply<xcb_get_image_reply_t> reply(
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                                          static_cast<int16_t>(rect.x()),
                                          static_cast<int16_t>(rect.y()),
                                          static_cast<uint16_t>(rect.width()),
                                          static_cast<uint16_t>(rect.height()), ~0u),
                            nullptr),
        &std::free);
    if (!reply) {
        return {};
    }
    QImage image(rect.size(), QImage::Format_RGB32);
    // Takes the server's pixels as they come, four bytes each in QImage's order. The smaller of
    // the two sizes bounds the copy, so neither buffer is overrun if they differ.
    std::memcpy(
        image.bits(), xcb_get_image_data(reply.get()),
        std::min<std::size_t>(static_cast<std::size_t>(image.sizeInBytes()),
                              static_cast<std::size_t>(xcb_get_image_data_length(reply.get()))));
    return image;
}

// Brightness from 0 to 255: the weights add up to 1000. Pure green gives 255 * 587 / 1000 = 149.
int Luma(QRgb c) {
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// A frame's colour at full alpha.
QRgb Lifted(QRgb premultiplied) {
    const int a = qAlpha(premultiplied);
    if (a == 0) {
        return premultiplied;
    }
    // Undoes the premultiplication, rounding to nearest: a channel of 64 at alpha 128 gives (16320
    // + 64) / 128 = 128. The early return above keeps alpha 0 from dividing by zero, and the limit
    // of 255 holds a channel larger than its alpha in range.
    const auto lift = [a](int c) { return std::min(255, (c * 255 + a / 2) / a); };
    return qRgb(lift(qRed(premultiplied)), lift(qGreen(premultiplied)), lift(qBlue(premultiplied)));
}

// Each channel has to be within the tolerance by itself, so a large error in one is not averaged
// away by the others. Alpha is not compared.
bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The tallies of one picture against one frame. The three partial fields are filled only for
// dithered pictures: half-transparent pixels met, those seen showing the frame's colour, and the
// sum of their alphas from 0 to 1, which is how many should show it.
struct Verdict {
    int wrong = 0;
    int darker = 0;
    int partial = 0;
    int partialShown = 0;
    double partialAlpha = 0;
};

// How `shot` differs from `frame` (premultiplied) shown over `background`; stops counting
// wrong pixels past `enough`.
Verdict Judge(const QImage& shot, const QImage& frame, const QImage& background, bool blended,
              int enough) {
    // All three images must have the same size and 32-bit pixels, since rows are read as QRgb and
    // only the shot's size bounds the loops. main checks the window's size against the frames
    // before any call.
    Verdict verdict;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        const auto* f = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(background.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            const int a = qAlpha(f[x]);
            bool right;
            if (blended) {
                // The frame's channels are already multiplied by alpha, so only the background is
                // scaled. With alpha 128, art 64 over 200 gives 64 + 200 * 127 / 255 = 163; the
                // tolerance of 3 below allows for other ways of rounding.
                const auto over = [&](int art, int behind) {
                    return art + behind * (255 - a) / 255;
                };
                const QRgb expected =
                    qRgb(over(qRed(f[x]), qRed(b[x])), over(qGreen(f[x]), qGreen(b[x])),
                         over(qBlue(f[x]), qBlue(b[x])));
                right = Near(s[x], expected, 3);
            } else if (a == 0) {
                right = Near(s[x], b[x], 1);
            } else if (a == 255) {
                right = Near(s[x], f[x], 1);
            } else {
                // A dithered half-transparent pixel must be wholly the frame's colour or wholly
                // background; a mixture is wrong. One that is close to both is right but not
                // counted as shown, as it cannot tell which it is.
                const bool shown = Near(s[x], Lifted(f[x]), 3);
                right = shown || Near(s[x], b[x], 1);
                ++verdict.partial;
                verdict.partialShown += shown && !Near(s[x], b[x], 1);
                verdict.partialAlpha += a / 255.0;
            }
            // Tested apart from `right`, so a pixel within tolerance is examined too. With a frame
            // brightness of 120 over a background of 80, anything below 77 counts. It comes before
            // the early return, so the pixel that ends the scan is included.
            if (a > 0 && Luma(s[x]) < std::min(Luma(Lifted(f[x])), Luma(b[x])) - 3) {
                ++verdict.darker;
            }
            // With `enough` 0 the first wrong pixel ends the scan, leaving `wrong` at 1 and the
            // other tallies incomplete. They describe the whole picture only when the scan reaches
            // the end.
            if (!right && ++verdict.wrong > enough) {
                return verdict;
            }
        }
    }
    return verdict;
}

int SetBackground(const QImage& picture) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, screen->root_depth, pixmap, screen->root,
                      static_cast<uint16_t>(image.width()), static_cast<uint16_t>(image.height()));
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, pixmap, 0, nullptr);
    // Sends the picture in bands, as the server limits the length of a request. At 1920 pixels a
    // row is 7680 bytes, so a band has 26 rows; a row longer than the limit here still goes as
    // one.
    const int rows = std::max(1, 200000 / static_cast<int>(image.bytesPerLine()));
    for (int top = 0; top < image.height(); top += rows) {
        const int band = std::min(rows, image.height() - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc,
                      static_cast<uint16_t>(image.width()), static_cast<uint16_t>(band), 0,
                      static_cast<int16_t>(top), 0, screen->root_depth,
                      static_cast<uint32_t>(image.bytesPerLine() * band), image.constScanLine(top));
    }
    xcb_change_window_attributes(connection, screen->root, XCB_CW_BACK_PIXMAP, &pixmap);
    // Setting the background pixmap does not repaint what is on screen. A width and height of 0
    // clear through to the root's far edges, which draws the new background.
    xcb_clear_area(connection, 0, screen->root, 0, 0, 0, 0);
    for (const char* property : {"_XROOTPMAP_ID", "_XSETROOT_ID"}) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root,
                            Atom(connection, property), XCB_ATOM_PIXMAP, 32, 1, &pixmap);
    }
    // The pixmap outlives this program, as a desktop's background does.
    xcb_set_close_down_mode(connection, XCB_CLOSE_DOWN_RETAIN_PERMANENT);
    // The focus is of no interest: waiting for its reply makes the server work through the
    // requests sent earlier before the connection closes.
    const bool fine =
        !xcb_connection_has_error(connection) &&
        Reply<xcb_get_input_focus_reply_t>(
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
            &std::free) != nullptr;
    xcb_disconnect(connection);
    return fine ? 0 : 1;
}

// A picture the window may rightly show, premultiplied and of the character's full size, with the
// label the report prints for it.
struct Candidate {
    std::string label;
    QImage frame;
};

} // namespace

// Works in three stages: it composes the frames, then watches and stores pictures, then judges
// them. Composing and judging stay outside the watch because they would delay captures. A failed
// check exits with 1, wrong usage or unreadable input with 2.
int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "background") == 0) {
        return SetBackground(QImage(argv[2]));
    }
    if (argc != 7) {
        std::fprintf(stderr, "usage: frame_check CHARACTER.acs blended|dithered WINDOW_NAME "
                             "BACKGROUND.png SECONDS REPORT_DIR\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const bool blended = std::strcmp(argv[2], "blended") == 0;
    const std::string name = argv[3];
    const QImage screen = QImage(argv[4]).convertToFormat(QImage::Format_RGB32);
    const int seconds = std::atoi(argv[5]);
    const QString report = QString::fromLocal8Bit(argv[6]);
    QDir().mkpath(report);
    auto file = charfile::CharacterFile::Open(argv[1]);
    if (!file || screen.isNull()) {
        std::fprintf(stderr, "frame_check: cannot read %s or %s\n", argv[1], argv[4]);
        return 2;
    }
    const charfile::CharacterModel& model = (*file)->Model();
    // Every frame of the character, and none at all, each composed once.
    std::vector<Candidate> candidates;
    // The empty canvas serves three ends: each frame starts from a copy of it, it is the candidate
    // "nothing" for moments when no art shows, and the last picture is judged against it.
    QImage clear(model.width, model.height, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    candidates.push_back({"nothing", clear});
    std::map<std::string, QImage> images;
    for (const charfile::Animation& animation : model.animations) {
        for (std::size_t i = 0; i < animation.frames.size(); ++i) {
            QImage canvas = clear.copy();
            QPainter painter(&canvas);
            for (const charfile::ImageLayer& layer : animation.frames[i].layers) {
                // Layers share images, so each file is decoded once. A failed decode is kept as a
                // null image, which draws nothing and is not tried again.
                if (!images.count(layer.file)) {
                    auto image = (*file)->Image(layer.file);
                    images[layer.file] = image ? *image : QImage();
                }
                painter.drawImage(layer.x, layer.y, images[layer.file]);
            }
            painter.end();
            candidates.push_back({animation.name + " " + std::to_string(i), canvas});
        }
    }

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t clients = Atom(connection, "_NET_CLIENT_LIST");
    QElapsedTimer clock;
    clock.start();
    std::optional<Place> place;
    // The clock runs on into the watch below, so SECONDS covers both: a window appearing after 4
    // of 10 seconds is watched for 6 at most. The short sleep is there to catch its first
    // pictures.
    while (!place && clock.elapsed() < seconds * 1000) {
        place = Find(connection, root, clients, name);
        QThread::usleep(500);
    }
    if (!place) {
        std::fprintf(stderr, "frame_check: no window %s on screen\n", name.c_str());
        return 1;
    }
    const QRect rect = place->rect;
    if (rect.size() != clear.size()) {
        std::fprintf(stderr, "frame_check: the window is %dx%d, its frames %dx%d\n", rect.width(),
                     rect.height(), clear.width(), clear.height());
        return 1;
    }
    // Cut to the window's place, so that the same x and y mean the same screen pixel in shot,
    // frame and background.
    const QImage background = screen.copy(rect);
    // The pictures, each kept once, in the order first seen.
    std::vector<QImage> shots;
    std::map<qint64, int> seen;
    QImage last;
    // Milliseconds on the clock when the window was first seen hidden, or -1 while it shows.
    // Hidden at 5200, the watch ends at about 6200, unless the window shows again, which resets
    // this. A destroyed window has no attributes and counts as hidden.
    qint64 goneSince = -1;
    while (clock.elapsed() < seconds * 1000 &&
           (goneSince < 0 || clock.elapsed() - goneSince < 1000)) {
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, place->window), nullptr),
            &std::free);
        const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        if (shown) {
            goneSince = -1;
        } else if (goneSince < 0) {
            goneSince = clock.elapsed();
        }
        // Captured whether or not the window shows, so that the second after hiding records what
        // is left at its place.
        QImage shot = Capture(connection, root, rect);
        // Comparing with the previous picture first spares a search through all of them while
        // nothing moves. `last` is updated even for a picture already stored, because the final
        // check needs the latest one, not the newest kind.
        if (!shot.isNull() && shot != last) {
            last = shot;
            if (std::none_of(shots.begin(), shots.end(),
                             [&](const QImage& s) { return s == shot; })) {
                shots.push_back(shot);
            }
        }
        QThread::msleep(4);
    }

    int failures = 0;
    std::map<std::string, int> matched;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const QImage& shot = shots[i];
        const Candidate* match = nullptr;
        Verdict verdict;
        int fewest = -1;
        const Candidate* nearest = nullptr;
        for (const Candidate& candidate : candidates) {
            // Stops at the first wrong pixel, which makes trying every frame cheap. Among
            // identical frames the first one takes the match.
            const Verdict v = Judge(shot, candidate.frame, background, blended, 0);
            if (v.wrong == 0) {
                match = &candidate;
                verdict = v;
                break;
            }
        }
        // Only for a picture without a match: counts each candidate's wrong pixels in full to name
        // the nearest, the earlier one on a tie. "nothing" is always a candidate, so `nearest` is
        // then set, and it stays null for matched pictures.
        if (!match) {
            for (const Candidate& candidate : candidates) {
                const Verdict v = Judge(shot, candidate.frame, background, blended, 1 << 30);
                if (fewest < 0 || v.wrong < fewest) {
                    fewest = v.wrong;
                    nearest = &candidate;
                    verdict = v;
                }
            }
        }
        // Dithering only approximates alpha, so the share may be off by 15% of the
        // half-transparent pixels: of 400 whose alphas add up to 200, from 140 to 260 may show.
        // Under 200 pixels are too few to judge.
        const bool evenDither =
            blended || verdict.partial < 200 ||
            std::abs(verdict.partialShown - verdict.partialAlpha) <= 0.15 * verdict.partial;
        if (match && verdict.darker == 0 && evenDither) {
            ++matched[match->label];
            continue;
        }
        ++failures;
        const QString at = QString("%1/wrong-%2").arg(report).arg(i);
        shot.save(at + ".png");
        if (nearest) {
            std::printf("picture %zu matches no frame: nearest %s, %d pixels wrong, %d darker\n", i,
                        nearest->label.c_str(), fewest, verdict.darker);
        } else {
            // Reached only with a match, so `match` is not null here: the shapes and colours fit,
            // but some pixels are too dark or the dither's share is off.
            std::printf("picture %zu (%s): %d pixels darker than art and background, dither "
                        "shows %d of %d half-transparent pixels for %.0f expected\n",
                        i, match->label.c_str(), verdict.darker, verdict.partialShown,
                        verdict.partial, verdict.partialAlpha);
        }
    }
    if (goneSince < 0) {
        std::printf("the window still shows after %d seconds\n", seconds);
        ++failures;
    }
    // Without the check for empty `shots`, a watch that captured nothing would pass, since a null
    // image has no rows and so no wrong pixels.
    const bool hidden = !shots.empty() && Judge(last, clear, background, blended, 0).wrong == 0;
    if (!hidden) {
        last.save(report + "/last.png");
        std::printf("the last picture is not the background alone\n");
        ++failures;
    }
    std::printf("%s at %d,%d, %s: %zu different pictures, %zu frames matched, %d failures\n",
                name.c_str(), rect.x(), rect.y(), blended ? "blended" : "dithered", shots.size(),
                matched.size(), failures);
    return failures == 0 ? 0 : 1;
}
