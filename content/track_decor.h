// The drawn part of a track, its "decor" child (road, land, scenery and barriers, statically
// batched into cells), is built when the track is first shown and let go when another track is
// shown: one track's drawn meshes are held at a time, and the first view waits for none of the
// tracks it does not show. Everything the game's logic finds on a track (colliders, routes,
// triggers, traffic) is built up front and never touched here.
#pragma once

#include <memory>

#include "content/track_layout.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace rovanta {

class TrackDecor : public engine::Component {
public:
    std::shared_ptr<const TrackLayout> layout;  // the track's own copy: the world's may be gone
    // Shown from a running view (the menu starting a race), the build (about a tenth of a
    // second) is spread over a few frames behind the loading view, so no frame of a running
    // view freezes on it; otherwise (a free ride's first view) it is built at once.
    bool behindLoadingView = false;

    bool built() const { return built_; }
    // Builds the drawn part now, unless it is built.
    void build();
    // Lets the drawn part go: its objects, batches and meshes (also on the GPU).
    void drop();

    void onEnable() override;
    void onDisable() override;

private:
    engine::Sequence buildAfterLoadingView();
    void warmUp();
    bool built_ = false;
    engine::ObjectRef cover_;  // the loading view while a build waits
};

// The road, land, scenery and barriers of a track into its empty "decor" object, batched.
void buildDecor(engine::SceneObject& decor, const TrackLayout& layout);

}  // namespace rovanta
