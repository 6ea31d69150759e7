#pragma once
// The board's pictures from the generated art: the pile markers of the template and the sprite
// catalogue with every face set, back and background.

#include "engine/core/Transform.h"
#include "table/board/BoardTemplate.h"

namespace art {
class ArtCatalogue;
}
class AllCardAndBg;

namespace scenes {

BoardSprites MakeBoardSprites(art::ArtCatalogue& art);

// The sprite catalogue with every face set, back and background of the generated art.
AllCardAndBg* BuildSpriteCatalogue(art::ArtCatalogue& art, engine::Transform* parent = nullptr);

}  // namespace scenes
