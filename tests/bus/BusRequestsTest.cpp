// SPDX-License-Identifier: GPL-3.0-or-later
// The bus's open requests told from the control's events: each request of the bus once as
// started, then once as ended, even one the control tells only as ended (stopped while it
// waited); those of others never; and every open one as ended when the bus leaves.
#include "BusRequests.h"

#include "BusFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the control does to a request: it starts it, or ends it with a status.
struct Step {
    enum Kind { Start, End } kind;
    LONG status = RequestInProgress;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> told;
};

class Told {
public:
    bus::BusRequests Requests() {
        return bus::BusRequests([this](std::uint32_t id) { told.push_back("started " + Id(id)); },
                                [this](std::uint32_t id, const char* status) {
                                    told.push_back("ended " + Id(id) + " " + status);
                                });
    }
    std::vector<std::string> told;

private:
    static std::string Id(std::uint32_t id) { return std::to_string(id); }
};

void Apply(bus::BusRequests& requests, FakeRequest& request, const Step& step) {
    request.SetStatus(step.status);
    if (step.kind == Step::Start) {
        requests.RequestStarted(request);
    } else {
        requests.RequestEnded(request);
    }
}

TEST(BusRequestsTest, EachRequestOfTheBusIsToldStartedThenEndedOnce) {
    const Case cases[] = {
        {"ran to its end",
         {{Step::Start}, {Step::End, RequestComplete}},
         {"started 7", "ended 7 complete"}},
        {"stopped while it waited, which the control tells only as ended",
         {{Step::End, RequestInterrupted}},
         {"started 7", "ended 7 interrupted"}},
        {"failed", {{Step::Start}, {Step::End, RequestFailed}}, {"started 7", "ended 7 failed"}},
        {"told by the control once more after its end",
         {{Step::Start}, {Step::End, RequestComplete}, {Step::End, RequestComplete}},
         {"started 7", "ended 7 complete"}},
    };
    for (const Case& c : cases) {
        Told told;
        bus::BusRequests requests = told.Requests();
        const ComPtr<FakeRequest> request = com::Make<FakeRequest>(7);
        requests.Add(ComPtr<IAgentCtlRequest>(request));
        for (const Step& step : c.steps) {
            Apply(requests, *request.Get(), step);
        }
        EXPECT_EQ(told.told, c.told) << c.name;
        EXPECT_FALSE(requests.Find(7)) << c.name << ": still held once ended";
    }
}

TEST(BusRequestsTest, RequestsOfOthersAreNotTold) {
    Told told;
    bus::BusRequests requests = told.Requests();
    const ComPtr<FakeRequest> ours = com::Make<FakeRequest>(7);
    requests.Add(ComPtr<IAgentCtlRequest>(ours));
    // The window's request, and another object that names the same ID.
    const ComPtr<FakeRequest> windows = com::Make<FakeRequest>(8);
    const ComPtr<FakeRequest> same = com::Make<FakeRequest>(7);
    for (FakeRequest* other : {windows.Get(), same.Get()}) {
        Apply(requests, *other, {Step::Start});
        Apply(requests, *other, {Step::End, RequestComplete});
    }
    EXPECT_TRUE(told.told.empty());
    EXPECT_TRUE(requests.Find(7));
}

TEST(BusRequestsTest, LeavingTellsEveryOpenRequestAsEndedAsItStandsOrInterrupted) {
    Told told;
    bus::BusRequests requests = told.Requests();
    const ComPtr<FakeRequest> running = com::Make<FakeRequest>(3);
    const ComPtr<FakeRequest> waiting = com::Make<FakeRequest>(4);
    // Ended, but its event not delivered yet.
    const ComPtr<FakeRequest> done = com::Make<FakeRequest>(5);
    for (const ComPtr<FakeRequest>& request : {running, waiting, done}) {
        requests.Add(ComPtr<IAgentCtlRequest>(request));
    }
    Apply(requests, *running.Get(), {Step::Start});
    done->SetStatus(RequestComplete);
    requests.EndAll();
    EXPECT_EQ(told.told,
              (std::vector<std::string>{"started 3", "ended 3 interrupted", "started 4",
                                        "ended 4 interrupted", "started 5", "ended 5 complete"}));
    EXPECT_FALSE(requests.Find(3));
}

} // namespace
