#pragma once
// Room made in a Box2D world before play, so that play up to these counts takes nothing from the
// heap. Box2D keeps what it has grown: freed bodies, fixtures and contacts go back to its block
// allocator's free lists, and the broadphase keeps its tree nodes and its move and pair buffers.
// Making the room once at load, by creating that many and destroying them again, spares the
// frames that would otherwise reach a new high-water mark during play.
class b2World;

namespace engine {

struct Physics2DCapacity {
  int bodies = 512;    // each with a circle and a box fixture: 2 fixtures and 2 proxies per body
  int contacts = 512;  // touching fixture pairs alive at once
};

// Grows `world`'s allocators to `capacity` and leaves the world as empty as it found it: no
// bodies, no contacts, nothing queued, and its last time step untouched (warm starting of the
// first real step is unchanged). Meant for a world that has nothing in it yet; the contact
// listener, if any, is not called for the pairs made here (none of them carry user data).
void ReserveCapacity(b2World& world, const Physics2DCapacity& capacity);

}  // namespace engine
