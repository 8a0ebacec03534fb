// SPDX-License-Identifier: GPL-3.0-or-later
// A Load whose file is slow to read: the file is read on another thread while the caller's thread
// goes on handling its events, the Load returns once the read is done with what it read, and
// the calls made meanwhile are answered without a half-made character.
#include "EngineTest.h"

#include "com/Persist.h"
#include "text/Utf.h"

#include <QTimer>

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace enginetest {
namespace {

using testing::HasSubstr;

// Holds up the read of a file until the test opens it.
class Gate {
public:
    void Open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    // Waits for Open, on the reading thread; false once the bound on a hang is reached.
    bool Pass() {
        std::unique_lock lock(mutex_);
        reader_ = std::this_thread::get_id();
        return opened_.wait_for(lock, std::chrono::seconds(30), [this] { return open_; });
    }
    std::optional<std::thread::id> Reader() {
        const std::lock_guard lock(mutex_);
        return reader_;
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    std::optional<std::thread::id> reader_;
};

class SlowReadTest : public EngineTest {
protected:
    // A file whose path says "slow" is read once the gate opens; the others at once.
    SlowReadTest() {
        services_.loader = [fast = services_.loader, gate = gate_](const std::string& path) {
            if (path.find("slow") != std::string::npos && !gate->Pass()) {
                return Expected<std::unique_ptr<engine::FrameSource>>(
                    Unexpected("the gate was never opened: the thread answered nothing"));
            }
            return fast(path);
        };
    }

    // What a call answered: "ok", or "failed: " and its failure's description.
    static std::string Answer(HRESULT hr) {
        return SUCCEEDED(hr) ? "ok" : "failed: " + Utf16ToUtf8(LastError());
    }

    // Loads `key` under "T" while a timer of this thread ticks: at its first tick it makes the
    // call `meanwhile`, and from its third on it lets the read go on once `readOn` says so.
    // Answers as Answer does.
    std::string LoadWhileTicking(
        const std::u16string& key, const std::function<void()>& meanwhile = [] {},
        const std::function<bool()>& readOn = [] { return true; }) {
        const ComPtr<IAgentCtlCharacters> characters = Characters();
        QTimer timer;
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks_;
            if (ticks_ == 1) {
                meanwhile();
            } else if (ticks_ >= 3 && readOn()) {
                gate_->Open();
            }
        });
        timer.start();
        ComPtr<IAgentCtlRequest> request;
        const HRESULT hr = characters->Load(WideString(u"T").Get(),
                                            OleVariant(WideString(key)).Raw(), request.Put());
        ticksInLoad_ = ticks_;
        return Answer(hr);
    }

    // What Character answers for "T".
    std::string Fetched() {
        ComPtr<IAgentCtlCharacter> character;
        return Answer(Characters()->Character(WideString(u"T").Get(), character.Put()));
    }

    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
    int ticks_ = 0;
    int ticksInLoad_ = 0;
};

struct Outcome {
    const char* name;
    std::u16string key;
    // The Load's answer, as Answer gives it.
    std::string loaded;
    // What Character of the ID answers then.
    std::string fetched;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << outcome.name;
}

class SlowReadOutcome : public SlowReadTest, public testing::WithParamInterface<Outcome> {};

TEST_P(SlowReadOutcome, TheThreadAnswersWhileTheFileIsReadAndTheLoadEndsWithWhatWasRead) {
    EXPECT_EQ(LoadWhileTicking(GetParam().key), GetParam().loaded);
    EXPECT_GE(ticksInLoad_, 3) << "the Load returned before the timer let the read go on";
    ASSERT_TRUE(gate_->Reader());
    EXPECT_NE(*gate_->Reader(), std::this_thread::get_id()) << "read on the caller's thread";
    EXPECT_THAT(Fetched(), HasSubstr(GetParam().fetched));
}

INSTANTIATE_TEST_SUITE_P(
    Reads, SlowReadOutcome,
    testing::Values(Outcome{"Read", u"/fake/slow.acs", "ok", "ok"},
                    Outcome{"Refused", u"/fake/slow-broken.acs",
                            "failed: The character file \"/fake/slow-broken.acs\" is damaged — "
                            "that is /fake/slow-broken.acs",
                            "No character is loaded under the ID \"T\""}),
    [](const testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

class CallsWhileReading;

struct Meanwhile {
    const char* name;
    // A call made while the file is read, given the test; answers as Answer does.
    std::function<std::string(CallsWhileReading&)> call;
    // What it answered.
    std::string answered;
    // What the Load answered, and Character of the ID after it.
    std::string loaded;
    std::string fetched;
};

void PrintTo(const Meanwhile& meanwhile, std::ostream* out) {
    *out << meanwhile.name;
}

class CallsWhileReading : public SlowReadTest, public testing::WithParamInterface<Meanwhile> {
public:
    std::string Call(const std::function<HRESULT(IAgentCtlCharacters&)>& call) {
        return Answer(call(*Characters().Get()));
    }
    std::string LoadOf(const std::u16string& id) {
        return Call([&](IAgentCtlCharacters& characters) {
            ComPtr<IAgentCtlRequest> request;
            return characters.Load(WideString(id).Get(),
                                   OleVariant(WideString(u"/fake/tester.acs")).Raw(),
                                   request.Put());
        });
    }
    std::string FetchedNow() { return Fetched(); }
    std::string Unload() {
        return Call([](IAgentCtlCharacters& characters) {
            return characters.Unload(WideString(u"T").Get());
        });
    }
    std::string Close() {
        ComPtr<IOleObject> ole;
        EXPECT_EQ(control_.As(ole), S_OK);
        return Answer(ole->Close(OLECLOSE_NOSAVE));
    }
    // The host lets the control go, and with it its last reference to the collection but the
    // one the Load's caller holds.
    std::string LetGo() {
        control_ = nullptr;
        return "ok";
    }
};

TEST_P(CallsWhileReading, AreAnsweredAndTheLoadEndsSoundly) {
    const Meanwhile& meanwhile = GetParam();
    std::string answered;
    EXPECT_EQ(LoadWhileTicking(u"/fake/slow.acs", [&] { answered = meanwhile.call(*this); }),
              meanwhile.loaded);
    EXPECT_THAT(answered, HasSubstr(meanwhile.answered));
    if (control_) {
        EXPECT_THAT(Fetched(), HasSubstr(meanwhile.fetched));
    }
}

const char* const kStillRead = "failed: Another character file is being read, for the ID \"T\"";
const char* const kUnloadedMeanwhile =
    "failed: The character under the ID \"T\" was unloaded while its file was being read";

INSTANTIATE_TEST_SUITE_P(
    Calls, CallsWhileReading,
    testing::Values(
        Meanwhile{"AnotherLoad", [](CallsWhileReading& test) { return test.LoadOf(u"U"); },
                  kStillRead, "ok", "ok"},
        Meanwhile{"ALoadOfTheSameId", [](CallsWhileReading& test) { return test.LoadOf(u"T"); },
                  kStillRead, "ok", "ok"},
        Meanwhile{"TheCharacterAskedFor", [](CallsWhileReading& test) { return test.FetchedNow(); },
                  "failed: The character file of the ID \"T\" is still being read", "ok", "ok"},
        Meanwhile{"AnUnloadOfTheId", [](CallsWhileReading& test) { return test.Unload(); }, "ok",
                  kUnloadedMeanwhile, "No character is loaded under the ID \"T\""},
        Meanwhile{"TheControlClosed", [](CallsWhileReading& test) { return test.Close(); }, "ok",
                  kUnloadedMeanwhile, "No character is loaded under the ID \"T\""},
        Meanwhile{"TheControlLetGo", [](CallsWhileReading& test) { return test.LetGo(); }, "ok",
                  "ok", ""}),
    [](const testing::TestParamInfo<Meanwhile>& info) { return std::string(info.param.name); });

// Hears how many requests ended.
class EndsHeard final : public com::ComObject<IAgentCtlEvents> {
public:
    int ended = 0;

    HRESULT RequestStart(IAgentCtlRequest*) override { return S_OK; }
    HRESULT RequestComplete(IAgentCtlRequest*) override {
        ++ended;
        return S_OK;
    }
    HRESULT Click(BSTR, SHORT, SHORT, SHORT, SHORT) override { return S_OK; }
    HRESULT DblClick(BSTR, SHORT, SHORT, SHORT, SHORT) override { return S_OK; }
    HRESULT DragStart(BSTR, SHORT, SHORT, SHORT, SHORT) override { return S_OK; }
    HRESULT DragComplete(BSTR, SHORT, SHORT, SHORT, SHORT) override { return S_OK; }
    HRESULT Show(BSTR, SHORT) override { return S_OK; }
    HRESULT Hide(BSTR, SHORT) override { return S_OK; }
    HRESULT Move(BSTR, SHORT, SHORT, SHORT) override { return S_OK; }
    HRESULT BalloonShow(BSTR) override { return S_OK; }
    HRESULT BalloonHide(BSTR) override { return S_OK; }
    HRESULT Command(BSTR, BSTR) override { return S_OK; }
};

// As the main window opens another character: the one shown is unloaded, which ends its
// requests, and the next file is read; the host hears those ends while it is read.
TEST_F(SlowReadTest, TheEndsOfTheUnloadedCharactersRequestsAreHeardWhileTheNextIsRead) {
    const ComPtr<IAgentCtlCharacterEx> shown = LoadTester();
    const auto sink = com::Make<EndsHeard>();
    ComPtr<IAgentCtlEventSource> source;
    ASSERT_EQ(control_.As(source), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(source->Advise(sink.Get(), &cookie), S_OK);
    const ComPtr<IAgentCtlRequest> wave = Play(shown, u"Wave");
    ASSERT_EQ(Characters()->Unload(WideString(u"T").Get()), S_OK);
    EXPECT_EQ(sink->ended, 0) << "told from the event loop, after the call";

    EXPECT_EQ(LoadWhileTicking(
                  u"/fake/slow.acs", [] {}, [&] { return sink->ended > 0; }),
              "ok");
    EXPECT_EQ(Status(wave), RequestInterrupted);
    EXPECT_EQ(source->Unadvise(cookie), S_OK);
}

} // namespace
} // namespace enginetest
