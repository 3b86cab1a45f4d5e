// A consent step for tests: it records the requests and keeps each step's `done` until the
// test answers it.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/platform/consent.h"

namespace engine {

struct FakeConsent : Consent {
    std::optional<ConsentRequest> request;
    bool available = true;
    ConsentStatus current = ConsentStatus::unknown;
    ConsentStatus afterForm = ConsentStatus::obtained;  // the status once the form is closed
    int formLoads = 0, formShows = 0;
    ConsentDone infoDone, loadDone, showDone;  // waiting for an answer

    void requestInfo(const ConsentRequest& r, ConsentDone done) override {
        request = r;
        infoDone = std::move(done);
    }
    bool formAvailable() const override { return available; }
    ConsentStatus status() const override { return current; }
    void loadForm(ConsentDone done) override {
        ++formLoads;
        loadDone = std::move(done);
    }
    void showForm(ConsentDone done) override {
        ++formShows;
        showDone = std::move(done);
    }

    // Answers a waiting step with `error` (none: it succeeded); false when none was waiting.
    static bool answer(ConsentDone& waiting, std::optional<std::string> error = std::nullopt) {
        ConsentDone done = std::exchange(waiting, {});
        if (!done) return false;
        done(std::move(error));
        return true;
    }
    bool closeForm(std::optional<std::string> error = std::nullopt) {
        if (!error) current = afterForm;
        return answer(showDone, std::move(error));
    }
};

}  // namespace engine
