// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharacterWriter.h"

#include "FrameRenderer.h"
#include "Layering.h"
#include "MouthPlacement.h"
#include "SmallPng.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <cctype>
#include <thread>

namespace characters {
namespace {

// The folder of the 2× set, beside the 1× images.
const QString k2x = "2x/";

// One frame of one animation on its way to the manifest. `animation` and `frame` are indexes set
// when the job list is built; a worker thread fills in the rest.
struct Job {
    int animation = 0;
    int frame = 0;
    FrameState state;
    // Empty where the frame shows nothing.
    Picture picture;
    // Set for speaking animations; elsewhere it stays at its default and is not written out.
    QPoint mouth;
};

// The state is adjusted before both the mouth offset and the drawing are taken from it, so the two
// agree on where the mouth is.
void Render(const CharacterArt& art, bool speaking, Job& job) {
    if (speaking) {
        job.state = WithMouthOnPixel(art, job.state);
        job.mouth = MouthOffset(art, job.state);
    }
    job.picture = Cropped(DrawFrame(art, job.state));
}

// Threads share one counter and write to separate elements of `jobs`, so the jobs need no lock.
// The vector must not be resized meanwhile, and the art's const methods are called from several
// threads at once.
void RenderAll(const CharacterDesign& character, std::vector<Job>& jobs) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands out an index once; a thread that draws a number past the end
        // stops.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            Render(*character.art, character.animations[jobs[i].animation].speaking, jobs[i]);
        }
    };
    std::vector<std::thread> workers;
    // hardware_concurrency() may return 0 when the count is unknown, and then no job would be
    // rendered.
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i) {
        workers.emplace_back(work);
    }
    // The workers hold references to this function's locals, so they must finish before it
    // returns.
    for (std::thread& worker : workers) {
        worker.join();
    }
}

// "PointLeft" -> "point-left".
QString FileStem(const std::string& name) {
    QString stem;
    for (char c : name) {
        // The cast matters: std::isupper is undefined for a negative char. Neighbouring capitals
        // are split too, so "ABc" gives "a-bc".
        if (std::isupper(static_cast<unsigned char>(c)) && !stem.isEmpty()) {
            stem += '-';
        }
        stem += QChar(std::tolower(static_cast<unsigned char>(c)));
    }
    return stem;
}

// A short write counts as a failure, just like a file that does not open.
Expected<void> Save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return Unexpected("не удалось записать " + path.toStdString() + ": " +
                          file.errorString().toStdString());
    }
    return {};
}

QJsonArray Names(const std::vector<std::string>& names) {
    QJsonArray array;
    for (const std::string& name : names) {
        array.append(QString::fromStdString(name));
    }
    return array;
}

// The key tables pair a JSON key with a pointer to a member of StateAnimations, so the tables
// alone decide which states are written.
QJsonObject States(const charfile::StateAnimations& states) {
    QJsonObject json;
    for (const charfile::StateKey& state : charfile::kStateKeys) {
        json[state.key] = QString::fromStdString(states.*state.animation);
    }
    for (const charfile::StateListKey& state : charfile::kStateListKeys) {
        json[state.key] = Names(states.*state.animations);
    }
    return json;
}

// Playback order is expressed through frame links. With loopStart 4, loopEnd 9 and outroStart 10,
// frame 9 branches back to 4 every time, and frames 0 to 9 carry an exit to 10.
QJsonObject FrameJson(const Job& job, const QJsonArray& images, const SampledAnimation& sampled,
                      bool speaking) {
    QJsonObject frame{{"duration", sampled.frameMs}};
    frame["images"] = images;
    if (speaking) {
        frame["mouth"] = QJsonObject{{"x", job.mouth.x()}, {"y", job.mouth.y()}};
    }
    if (job.frame == sampled.loopEnd) {
        frame["branches"] = QJsonArray{QJsonObject{{"to", sampled.loopStart}, {"percent", 100}}};
    }
    // A negative outroStart means there is no outro; the outro's own frames get no exit, as they
    // are already on the way out.
    if (sampled.outroStart >= 0 && job.frame < sampled.outroStart) {
        frame["exit"] = sampled.outroStart;
    }
    return frame;
}

} // namespace

// Renders all frames first, then goes through them in order on one thread to choose layers, save
// images and build the JSON. A failure returns at once and leaves what was already written in the
// folder.
Expected<void> WriteCharacter(const CharacterDesign& character, const QString& folder) {
    const CharacterArt& art = *character.art;
    QDir dir(folder);
    // Removes everything in the folder, not just files from an earlier run, so the caller must
    // pass a folder that belongs to this character.
    if (dir.exists() && !dir.removeRecursively()) {
        return Unexpected("не удалось очистить папку " + folder.toStdString());
    }
    if (!dir.mkpath("frames") || !dir.mkpath("mouth") || !dir.mkpath(k2x + "frames") ||
        !dir.mkpath(k2x + "mouth")) {
        return Unexpected("не удалось создать папку " + folder.toStdString());
    }
    std::vector<SampledAnimation> sampled;
    std::vector<Job> jobs;
    // Jobs are appended animation by animation, frames in order; the loop that builds the manifest
    // relies on this grouping.
    for (std::size_t a = 0; a < character.animations.size(); ++a) {
        sampled.push_back(Sample(character.animations[a]));
        for (std::size_t f = 0; f < sampled.back().frames.size(); ++f) {
            jobs.push_back(
                {static_cast<int>(a), static_cast<int>(f), sampled.back().frames[f], {}, {}});
        }
    }
    RenderAll(character, jobs);

    // Images are found alike by both their files: two alike at 1× may still differ at 2×.
    QHash<QByteArray, QString> stored;
    // Returns the name to use in the manifest, which is an earlier file's when the content is
    // already stored. Content is recorded after both sizes are saved.
    auto store = [&](const Picture& picture, const QString& file) -> Expected<QString> {
        const QByteArray content = picture.png + picture.png2x;
        if (const QString kept = stored.value(content); !kept.isEmpty()) {
            return kept;
        }
        if (auto saved = Save(dir.filePath(file), picture.png); !saved) {
            return Unexpected(saved.error());
        }
        if (auto saved = Save(dir.filePath(k2x + file), picture.png2x); !saved) {
            return Unexpected(saved.error());
        }
        stored.insert(content, file);
        return file;
    };
    auto layerJson = [](const QString& file, QPoint place) {
        return QJsonObject{{"file", file}, {"x", place.x()}, {"y", place.y()}};
    };
    Layering layering(art.FrameSize());
    // Each whole picture's layer, in the order the layering keeps them.
    std::vector<QJsonObject> whole;
    // Each picture's layers, by its images.
    QHash<QByteArray, QJsonArray> shown;
    QJsonArray animations;
    QJsonArray frames;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Job& job = jobs[i];
        const AnimationScript& script = character.animations[job.animation];
        const QByteArray look = job.picture.png + job.picture.png2x;
        // A picture seen before reuses its layers. An empty one is never entered in `shown`, so
        // the lookup below gives its frame an empty image list.
        if (!job.picture.png.isEmpty() && !shown.contains(look)) {
            // The frame number is padded to two digits: frame 7 of "PointLeft" becomes
            // frames/point-left-07.png.
            const QString file = QString("frames/%1-%2.png")
                                     .arg(FileStem(script.name))
                                     .arg(job.frame, 2, 10, QChar('0'));
            // A result means the picture can be shown as a layer over the whole picture numbered
            // `beneath`; otherwise it is kept whole and becomes a candidate to lie beneath later
            // ones.
            if (const auto layer = layering.Lay(job.picture)) {
                const auto saved = store(layer->picture, file);
                if (!saved) {
                    return Unexpected(saved.error());
                }
                // The whole picture comes first and the layer over it second.
                shown.insert(look, QJsonArray{whole[static_cast<std::size_t>(layer->beneath)],
                                              layerJson(*saved, layer->picture.place)});
            } else {
                const auto saved = store(job.picture, file);
                if (!saved) {
                    return Unexpected(saved.error());
                }
                // Must run whenever Lay returns nothing, even if `store` gave back an earlier
                // file, or the `beneath` indexes would no longer match this vector.
                whole.push_back(layerJson(*saved, job.picture.place));
                shown.insert(look, QJsonArray{whole.back()});
            }
        }
        frames.append(FrameJson(job, shown.value(look), sampled[job.animation], script.speaking));
        // The animation is complete when the next job belongs to another one or there are no more
        // jobs; `frames` then starts afresh.
        if (i + 1 == jobs.size() || jobs[i + 1].animation != job.animation) {
            QJsonObject animation{{"name", QString::fromStdString(script.name)},
                                  {"frames", frames}};
            if (!script.returnName.empty()) {
                animation["return"] = QString::fromStdString(script.returnName);
            }
            animations.append(animation);
            frames = QJsonArray();
        }
    }

    QJsonObject mouths;
    // Mouth shapes skip `store`, so each keeps its own file even if two look alike. The cast needs
    // the Mouth values to run in the order of kMouthKeys.
    for (int m = 0; m < charfile::kMouthShapeCount; ++m) {
        const QString file = QString("mouth/%1.png").arg(charfile::kMouthKeys[m]);
        const Drawn mouth = DrawMouth(art, static_cast<Mouth>(m));
        if (auto saved = Save(dir.filePath(file), EncodeSmallPng(mouth.single)); !saved) {
            return saved;
        }
        if (auto saved = Save(dir.filePath(k2x + file), EncodeSmallPng(mouth.twice)); !saved) {
            return saved;
        }
        mouths[charfile::kMouthKeys[m]] = file;
    }

    // Written last, so a failure on any image returns before character.json is opened. Image paths
    // are relative to the folder, and "images2x" is the prefix that turns one into its double-size
    // twin.
    const QJsonObject manifest{{"format", 1},
                               {"name", QString::fromStdString(character.name)},
                               {"description", QString::fromStdString(character.description)},
                               {"width", art.FrameSize().width()},
                               {"height", art.FrameSize().height()},
                               {"voice", QString::fromStdString(character.voice)},
                               {"states", States(character.states)},
                               {"mouths", mouths},
                               {"animations", animations},
                               {"images2x", k2x}};
    return Save(dir.filePath("character.json"),
                QJsonDocument(manifest).toJson(QJsonDocument::Indented));
}

} // namespace characters
