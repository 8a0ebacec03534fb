// SPDX-License-Identifier: GPL-3.0-or-later
// Where frames come from: read off the user-interface thread, ahead of need and within a
// budget; a disk that does not answer holds up only the frames still to be read, and a file
// changed under a loaded character ends what it plays without blanking it.
#include "EngineTest.h"
#include "text/Utf.h"

#include "CharacterFixtures.h"
#include "source/FrameLoader.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace enginetest {
namespace {

// A tester whose images come from a disk that answers only once the test opens its gate, and
// which notes the thread of every read.
class GatedSource final : public engine::FrameSource {
public:
    // Shared by the test and the source, as the source belongs to the engine once the loader has
    // given it away. `mutex` guards both `open` and `readers`, which the reading thread and the
    // test touch.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        std::vector<std::thread::id> readers;

        void Open() {
            {
                const std::lock_guard lock(mutex);
                // Set under the mutex, so that a reader cannot test `open`, miss this change and
                // then sleep through the notification. The notification comes after the lock is
                // let go, so a woken reader need not wait for it again.
                open = true;
            }
            opened.notify_all();
        }
    };

    explicit GatedSource(std::shared_ptr<Gate> gate) : inner_(Tester()), gate_(std::move(gate)) {}

    const charfile::CharacterModel& Model() const override { return inner_->Model(); }
    Expected<QImage> Image(const std::string& entry, int scale) override {
        // The wait gives the mutex up while it sleeps, so Open() can get in. Afterwards it is held
        // to the end of the read, which lets one read through at a time.
        std::unique_lock lock(gate_->mutex);
        gate_->readers.push_back(std::this_thread::get_id());
        // Bounded, so that a read on the test's own thread fails the test rather than hangs it.
        gate_->opened.wait_for(lock, std::chrono::seconds(5), [this] { return gate_->open; });
        // Reached after a timeout as well: the wait's result is not looked at. The five seconds
        // are real time, not the manual clock's.
        return inner_->Image(entry, scale);
    }
    // Not held by the gate: only images stall.
    QByteArray Sound(const std::string& entry) override { return inner_->Sound(entry); }

private:
    std::unique_ptr<MemorySource> inner_;
    std::shared_ptr<Gate> gate_;
};

TEST_F(EngineTest, AStalledDiskHoldsUpOnlyTheFramesStillToBeRead) {
    auto gate = std::make_shared<GatedSource::Gate>();
    services_.loader =
        [gate](const std::string&) -> Expected<std::unique_ptr<engine::FrameSource>> {
        return std::unique_ptr<engine::FrameSource>(std::make_unique<GatedSource>(gate));
    };
    const ComPtr<IAgentCtlCharacterEx> character = LoadTester();
    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character->Show(OleVariant(0).Raw(), show.Put()), S_OK);
    const ComPtr<IAgentCtlRequest> wave = Play(character, u"Wave");
    // Ticks by hand instead of calling Advance, which also has the frames read and drawn and so
    // would wait on the closed gate. 30 ticks of 10 ms take the clock past the show and into the
    // wave.
    for (int tick = 0; tick < 30; ++tick) {
        clock_->Advance(10);
        engine::TickCharacters(control_.Get());
    }
    const engine::CharacterDisplay& display = DisplayOf(character);
    EXPECT_FALSE(display.FrameDrawn()) << "nothing could be read";
    EXPECT_EQ(ShownAnimation(character), "Wave") << "the animation went on by the clock";

    gate->Open();
    WaitForFrames();
    EXPECT_TRUE(display.FrameDrawn());
    EXPECT_EQ(display.ShownImage().pixelColor(0, 0), QColor(Qt::darkBlue));
    // The reading thread may still be adding to `readers`, so the list is read under its mutex.
    const std::lock_guard lock(gate->mutex);
    ASSERT_FALSE(gate->readers.empty());
    for (const std::thread::id reader : gate->readers) {
        EXPECT_NE(reader, std::this_thread::get_id()) << "read on the user-interface thread";
    }
}

// A show opens with the showing animation's first frame, whose images are read while the
// character loads: once the loader has had the time, the show's first tick draws that frame,
// with no event handled in between.
TEST_F(EngineTest, AShowDrawsItsOpeningFrameFromWhatTheLoadRead) {
    charfile::CharacterModel model = TesterModel();
    // Unlike the rest pose, which the load draws into the hidden window.
    ASSERT_EQ(model.animations.front().name, model.states.showing);
    model.animations.front().frames.front().layers = {{"opening.png", 0, 0}};
    QImage opening(8, 8, QImage::Format_ARGB32);
    opening.fill(Qt::darkGreen);
    services_.loader =
        [model, opening](const std::string&) -> Expected<std::unique_ptr<engine::FrameSource>> {
        std::unique_ptr<MemorySource> tester = Tester(model);
        std::map<std::string, QImage> images{{"opening.png", opening}};
        // This source is built from its own map of images and knows no others, so the tester's
        // body and mouths are copied in beside the new opening picture.
        std::vector<std::string> entries = model.mouths;
        entries.push_back("body.png");
        for (const std::string& entry : entries) {
            images.emplace(entry, *tester->Image(entry, 1));
        }
        return std::unique_ptr<engine::FrameSource>(
            std::make_unique<MemorySource>(model, std::move(images)));
    };
    const ComPtr<IAgentCtlCharacterEx> character = LoadTester();
    const engine::CharacterDisplay& display = DisplayOf(character);
    // Waits for up to 5000 sleeps of 1 ms for the loader to finish. It sleeps rather than handle
    // events, because the point is that the frame can be drawn without one; the assertion after it
    // tells a timeout from success.
    for (int waited = 0; waited < 5000 && !display.Loader().Settled(); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(display.Loader().Settled());

    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character->Show(OleVariant(0).Raw(), show.Put()), S_OK);
    // One tick and no WaitForFrames: the opening frame has to be drawn from what is already read.
    // Its dark green differs from the rest pose, so a picture left over from the load would not
    // pass.
    engine::TickCharacters(control_.Get());
    EXPECT_EQ(ShownAnimation(character), "Show");
    EXPECT_TRUE(display.FrameDrawn());
    EXPECT_EQ(display.ShownImage().pixelColor(0, 0), QColor(Qt::darkGreen));
}

// Two characters in one file each, one colour each, with two animations whose frames share no
// image, so that playing one reads nothing of the other.
QByteArray TwoAnimationCharacter(QColor first, QColor second) {
    // Two frames of 100 ms with the same image: an animation lasts 200 ms and needs one picture
    // read.
    const auto animation = [](const char* name, const char* file) {
        return QJsonObject{
            {"name", name},
            {"frames",
             QJsonArray{QJsonObject{{"duration", 100},
                                    {"images", QJsonArray{QJsonObject{{"file", file}}}}},
                        QJsonObject{{"duration", 100},
                                    {"images", QJsonArray{QJsonObject{{"file", file}}}}}}}};
    };
    const QJsonObject manifest{{"format", 1},
                               {"name", "Pair"},
                               {"width", 4},
                               {"height", 4},
                               {"animations", QJsonArray{animation("First", "first.png"),
                                                         animation("Second", "second.png")}}};
    return fixture::Zip({{"character.json", QJsonDocument(manifest).toJson()},
                         {"first.png", fixture::Png(4, 4, first)},
                         {"second.png", fixture::Png(4, 4, second)}});
}

class ChangedFileTest : public EngineTest {
protected:
    ChangedFileTest() {
        // With no loader of the test's own, the engine opens real files, looked up in the
        // temporary folder. Both are set in the constructor, after the base has filled in its
        // fakes and before a control is made from them.
        services_.loader = nullptr;
        services_.characterFolders = {folder_.path().toStdString()};
    }

    QString Path() const { return folder_.filePath("Pair.acs"); }

    QTemporaryDir folder_;
};

TEST_F(ChangedFileTest, FramesNotYetReadFailTheirOwnRequestAndTheLastGoodFrameStays) {
    struct Case {
        const char* label;
        // What happens to the file, in place, while the character is shown.
        std::function<void(QFile&)> change;
    };
    const QByteArray original = TwoAnimationCharacter(Qt::red, Qt::green);
    const std::vector<Case> cases{
        {"another character copied over it",
         [](QFile& file) {
             // Truncates and rewrites the same file rather than putting a new one in its place, so
             // a reader that has it open meets the changed bytes.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(TwoAnimationCharacter(Qt::blue, Qt::yellow));
         }},
        {"cut short", [&original](QFile& file) { ASSERT_TRUE(file.resize(original.size() / 2)); }},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.label);
        {
            // Each case starts from the whole original file, since the one before left it
            // overwritten or cut. The block closes the file, and so writes it out, before it is
            // loaded.
            QFile file(Path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(original);
        }
        ASSERT_EQ(Load(u"P", u"Pair.acs"), S_OK) << Utf16ToUtf8(LastError());
        ComPtr<IAgentCtlCharacter> plain;
        ASSERT_EQ(Characters()->Character(WideString(u"P").Get(), plain.Put()), S_OK);
        ComPtr<IAgentCtlCharacterEx> character;
        ASSERT_EQ(plain.As(character), S_OK);
        ComPtr<IAgentCtlRequest> show;
        ASSERT_EQ(character->Show(OleVariant(1).Raw(), show.Put()), S_OK);
        const ComPtr<IAgentCtlRequest> first = Play(character, u"First");
        // 50 ms is within First's first frame, so its red image has been read and drawn. Second
        // has not begun and its image is its own, so what happens to the file next can still hurt
        // it.
        Advance(50);
        const QImage good = DisplayOf(character).ShownImage();
        ASSERT_EQ(good.pixelColor(1, 1), QColor(Qt::red));

        QFile file(Path());
        change.change(file);
        // Writes out what is still buffered, so that the change is on disk before Second is
        // played.
        file.close();
        const ComPtr<IAgentCtlRequest> second = Play(character, u"Second");
        Advance(300);
        EXPECT_EQ(Status(first), RequestComplete);
        EXPECT_EQ(Status(second), RequestFailed) << "its frames could not be read";
        EXPECT_EQ(DisplayOf(character).ShownImage(), good) << "the last good frame stays";
        WideString why;
        ASSERT_EQ(second->get_Description(why.Put()), S_OK);
        const std::string report = Utf16ToUtf8(why.Str());
        EXPECT_NE(report.find("\"Pair.acs\""), std::string::npos) << report;
        EXPECT_NE(report.find("was changed"), std::string::npos) << report;

        // The next request is not the one told: it is queued and plays what was read before.
        ComPtr<IAgentCtlRequest> again;
        // First needs nothing but the red image that was read earlier, so it completes although
        // the file is no longer the one that was loaded.
        EXPECT_EQ(character->Play(WideString(u"First").Get(), again.Put()), S_OK);
        Advance(300);
        EXPECT_EQ(Status(again), RequestComplete);
        EXPECT_EQ(DisplayOf(character).ShownImage(), good) << "read before the change";
        // Frees the name "P" for the next case, which loads the file afresh.
        ASSERT_EQ(Characters()->Unload(WideString(u"P").Get()), S_OK);
    }
}

// Frames whose image the file lacks fail the request that plays them, with the reader's message,
// whatever else that request does; the requests on either side are untouched.
TEST_F(EngineTest, AnUnreadableFrameFailsItsOwnRequestWithTheReadersMessage) {
    charfile::CharacterModel model = TesterModel();
    for (charfile::Animation& animation : model.animations) {
        // One animation for each case: the play uses Nod, the speech Speak, and the move to the
        // right MoveRight. Wave keeps its images, so it can serve as the untouched neighbour.
        if (animation.name == "Nod" || animation.name == "Speak" || animation.name == "MoveRight") {
            for (charfile::Frame& frame : animation.frames) {
                frame.layers = {{"missing.png", 0, 0}};
            }
        }
    }
    services_.loader =
        [model](const std::string&) -> Expected<std::unique_ptr<engine::FrameSource>> {
        return std::unique_ptr<engine::FrameSource>(Tester(model));
    };
    const ComPtr<IAgentCtlCharacterEx> character = LoadTester();
    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character->Show(OleVariant(1).Raw(), show.Put()), S_OK);

    struct Case {
        const char* label;
        std::function<ComPtr<IAgentCtlRequest>()> queue;
        // Ends what the request does besides its animation, and checks that it was done.
        std::function<void()> finish;
    };
    const std::vector<Case> cases{
        {"a play", [&] { return Play(character, u"Nod"); }, [] {}},
        {"a speech, heard to its end",
         [&] {
             ComPtr<IAgentCtlRequest> request;
             EXPECT_EQ(character->Speak(OleVariant(WideString(u"Hello")).Raw(),
                                        OleVariant(WideString(u"")).Raw(), request.Put()),
                       S_OK);
             return request;
         },
         [&] {
             // The fake speaker has to be told that the voice has finished. Until then the speech
             // request is still open, even though its animation cannot be drawn.
             ASSERT_FALSE(speaker_->scripts.empty());
             EXPECT_FALSE(speaker_->scripts.back()->stopped) << "the speech goes on";
             speaker_->scripts.back()->progress.finished = true;
         }},
        {"a move, which reaches its place",
         [&] {
             ComPtr<IAgentCtlRequest> request;
             EXPECT_EQ(character->MoveTo(60, 0, OleVariant(1).Raw(), request.Put()), S_OK);
             return request;
         },
         [&] {
             SHORT left = 0;
             character->get_Left(&left);
             EXPECT_EQ(left, 60);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SHORT left = 0;
        character->get_Left(&left);
        ComPtr<IAgentCtlRequest> home;
        // A jump back to 0,0, so that the move case has 60 pixels to go to the right, the
        // direction whose frames are missing.
        ASSERT_EQ(character->MoveTo(0, 0, OleVariant(0).Raw(), home.Put()), S_OK);
        const ComPtr<IAgentCtlRequest> before = Play(character, u"Wave");
        const ComPtr<IAgentCtlRequest> request = c.queue();
        ASSERT_TRUE(request);
        const ComPtr<IAgentCtlRequest> after = Play(character, u"Wave");
        // Long enough for the first wave to end and the request under test to begin, which
        // `finish` relies on: the speech has a script by then and the move has arrived. The second
        // 600 ms let the request end and the last wave play.
        Advance(600);
        c.finish();
        Advance(600);
        EXPECT_EQ(Status(before), RequestComplete);
        EXPECT_EQ(Status(request), RequestFailed);
        WideString why;
        ASSERT_EQ(request->get_Description(why.Put()), S_OK);
        EXPECT_EQ(why.Str(), u"there is no image missing.png");
        EXPECT_EQ(Status(after), RequestComplete) << "the next request is not the one told";
    }
}

// A source of images of 64 × 64 (16 KiB decoded each), and of 128 × 128 in its 2× set, named
// by numbers, each filled with its number as a colour.
class ManyImages final : public engine::FrameSource {
public:
    const charfile::CharacterModel& Model() const override { return model_; }
    Expected<QImage> Image(const std::string& entry, int scale) override {
        QImage image(64 * scale, 64 * scale, QImage::Format_ARGB32_Premultiplied);
        // The entry has to be a number, as std::stoul throws on other text. fromRgb takes no alpha
        // from it and makes the colour opaque, which is why a test compares pixels with 0xff000000
        // added.
        image.fill(QColor::fromRgb(static_cast<QRgb>(std::stoul(entry))));
        image.setDevicePixelRatio(scale);
        return image;
    }
    QByteArray Sound(const std::string&) override { return {}; }

private:
    charfile::CharacterModel model_;
};

// Asks again and again until the image is there or its failure is reported, handling events in
// between. An empty result from Image() means not read yet, so Failure() is needed to tell the two
// apart. There is no time limit.
std::optional<QImage> Read(engine::FrameLoader& loader, const std::string& entry) {
    for (;;) {
        if (std::optional<QImage> image = loader.Image(entry)) {
            return image;
        }
        if (loader.Failure(entry)) {
            return std::nullopt;
        }
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// More idle frames than are made at one go, each with an image of its own: all are made while
// the character stands, before any is shown, and the idle then plays reading nothing.
TEST_F(EngineTest, TheIdlesAreMadeAheadAndACharacterAtRestReadsNothing) {
    constexpr int kIdleFrames = 20;
    std::shared_ptr<MemorySource::Asked> asked;
    services_.loader =
        [&asked](const std::string&) -> Expected<std::unique_ptr<engine::FrameSource>> {
        charfile::CharacterModel model = TesterModel();
        charfile::Animation idle;
        idle.name = "Daydream";
        for (int i = 0; i < kIdleFrames; ++i) {
            charfile::Frame frame;
            frame.durationMs = 100;
            frame.layers = {{"day-" + std::to_string(i) + ".png", 0, 0}};
            idle.frames.push_back(frame);
        }
        model.animations.push_back(idle);
        // The one idle there is, so a character left at rest must come to play it.
        model.states.idling = {"Daydream"};
        std::unique_ptr<MemorySource> source = Tester(std::move(model));
        for (int i = 0; i < kIdleFrames; ++i) {
            source->AddImage("day-" + std::to_string(i) + ".png", *source->Image("body.png", 1));
        }
        // Taken before the source is moved into the result, after which the test has no other way
        // to see what was asked for. It is null until LoadTester has run the loader.
        asked = source->imagesAsked;
        return std::unique_ptr<engine::FrameSource>(std::move(source));
    };
    const ComPtr<IAgentCtlCharacterEx> character = LoadTester();
    ComPtr<IAgentCtlRequest> show;
    ASSERT_EQ(character->Show(OleVariant(1).Raw(), show.Put()), S_OK);
    const auto idleImagesRead = [&asked] {
        // A set, so that an image read twice counts once and the count reaches 20 only when 20
        // different images have been read.
        std::set<std::string> read;
        for (const std::string& entry : asked->Entries()) {
            if (entry.starts_with("day-")) {
                read.insert(entry);
            }
        }
        return read.size();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return idleImagesRead() == kIdleFrames; }, 5000))
        << "read ahead while the clock stands still: " << idleImagesRead();
    WaitForFrames();
    const std::size_t readBefore = asked->Entries().size();
    // When the idle starts is up to the engine, so the clock goes on in steps of 100 ms until it
    // shows, for at most 300 steps or 30 seconds of its time.
    for (int step = 0; step < 300 && ShownAnimation(character) != "Daydream"; ++step) {
        Advance(100, 100);
    }
    ASSERT_EQ(ShownAnimation(character), "Daydream");
    // 20 frames of 100 ms are 2000 ms, the length of the whole idle, so a frame that had not been
    // made would ask for its image here.
    Advance(kIdleFrames * 100);
    EXPECT_EQ(asked->Entries().size(), readBefore) << "every idle frame was made before it showed";
}

TEST(FrameLoaderTest, KeepsWithinItsBudgetLeastRecentlyUsedFirstAndMouthsForGood) {
    engine::FrameLoader loader(std::make_shared<ManyImages>(), [] {});
    constexpr std::int64_t kImageBytes = 64 * 64 * 4;
    const std::vector<std::string> mouths{"900001", "900002"};
    loader.Keep(mouths);
    for (const std::string& mouth : mouths) {
        const std::optional<QImage> image = Read(loader, mouth);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixel(0, 0), static_cast<QRgb>(std::stoul(mouth)) | 0xff000000u);
    }
    // Three times as many images as the budget holds at 64 * 64 * 4 = 16384 bytes each, so most of
    // them have to be dropped on the way.
    const auto count = static_cast<int>(3 * engine::FrameLoader::kBudgetBytes / kImageBytes);
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(Read(loader, std::to_string(i)));
        // The first one is used all along: it stays.
        ASSERT_TRUE(loader.Image("0")) << "dropped after " << i;
        // The mouths are not counted here: KeptBytes() covers the images that may be dropped.
        EXPECT_LE(loader.KeptBytes(), engine::FrameLoader::kBudgetBytes);
    }
    EXPECT_FALSE(loader.Image("1")) << "the least recently used went";
    for (const std::string& mouth : mouths) {
        EXPECT_TRUE(loader.Image(mouth)) << "kept for good: " << mouth;
    }
}

TEST(FrameLoaderTest, AReleasedImageGoesAtOnceUnlessKeptForGoodAndIsReadAgainWhenAsked) {
    engine::FrameLoader loader(std::make_shared<ManyImages>(), [] {});
    constexpr std::int64_t kImageBytes = 64 * 64 * 4;
    loader.Keep({"900001"});
    for (const char* entry : {"900001", "1", "2", "3"}) {
        ASSERT_TRUE(Read(loader, entry));
    }
    // Four images were read but three are counted, 3 * 16384 = 49152 bytes, as the one named in
    // Keep stands outside the budget.
    EXPECT_EQ(loader.KeptBytes(), 3 * kImageBytes);
    // Of the three names only "2" has an effect: "900001" is kept for good and "7" has not been
    // read. That takes off one image and leaves 2 * 16384 = 32768 bytes.
    loader.Release({"2", "900001", "7"});
    EXPECT_EQ(loader.KeptBytes(), 2 * kImageBytes);
    EXPECT_FALSE(loader.Image("2"));
    EXPECT_TRUE(loader.Image("900001")) << "kept for good";
    EXPECT_TRUE(loader.Image("1"));
    ASSERT_TRUE(Read(loader, "2")) << "asked for, it is read again";
    EXPECT_EQ(loader.KeptBytes(), 3 * kImageBytes);
}

TEST(FrameLoaderTest, OnA2xScreenItReadsThe2xSetAndKeepsAsManyFrames) {
    engine::FrameLoader loader(std::make_shared<ManyImages>(), [] {});
    loader.Keep({"900001"});
    ASSERT_TRUE(Read(loader, "900001"));
    ASSERT_TRUE(Read(loader, "7"));
    loader.SetScale(2);
    EXPECT_FALSE(loader.Image("7")) << "the 1× image is not shown on a 2× screen";
    // Both were read at 1× before, the second of them kept for good, and both have to come again
    // from the 2× set: twice the pixels each way, with a ratio of 2 so that they cover the same
    // area.
    for (const std::string entry : {"7", "900001"}) {
        const std::optional<QImage> image = Read(loader, entry);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), QSize(128, 128));
        EXPECT_EQ(image->devicePixelRatio(), 2);
    }
    constexpr std::int64_t kImageBytes = 128 * 128 * 4;
    // An image at 2× takes 128 * 128 * 4 = 65536 bytes, four times as much, so holding as many
    // frames needs four times the budget. These images come to about three budgets, so they pass
    // the 1× limit and still fit within the 2× one.
    const auto count = static_cast<int>(3 * engine::FrameLoader::kBudgetBytes / kImageBytes);
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(Read(loader, std::to_string(i)));
    }
    EXPECT_LE(loader.KeptBytes(), 4 * engine::FrameLoader::kBudgetBytes);
    EXPECT_GT(loader.KeptBytes(), engine::FrameLoader::kBudgetBytes)
        << "as many frames fit at 2× as at 1×";
    EXPECT_TRUE(loader.Image("900001")) << "kept for good at 2× too";
}

} // namespace
} // namespace enginetest
