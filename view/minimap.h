#pragma once

#include "view/batch2d.h"
#include "view/looks.h"
#include "view/world_renderer.h"

namespace engine {
class Engine;
}

namespace view {

// The gameplay minimap (game::bl_MiniMap): while it is active with a target, the scene from high
// above, centred on the target and turned with it, `zoom` world units across, into looks.json's
// "minimap" rectangle; its items (bl_MiniMapItem) as dots, the target as a white one. Nothing
// without a minimap rectangle in the looks.
void DrawMinimap(engine::Engine& engine, const Looks& looks, WorldRenderer& world, Batch2D& batch,
                 int width, int height, DrawStats& stats);

}  // namespace view
