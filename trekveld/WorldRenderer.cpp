/*
 * Keeps the current renderer behind a pointer that is never null, starting with a silent default.
 */
#include "trekveld/WorldRenderer.h"

namespace trek {

namespace {
WorldRenderer silentRenderer;
WorldRenderer* installed = &silentRenderer;
}  // namespace

WorldRenderer& renderer() { return *installed; }

void setRenderer(WorldRenderer* r) { installed = r ? r : &silentRenderer; }

}  // namespace trek
