#pragma once
// Private to the render module (includes SDL): the premultiplied "over" blend, colour
// already multiplied by alpha: out = src + dst * (1 - src alpha), for colour and alpha.

#include <SDL.h>

namespace engine::detail {

inline SDL_BlendMode premultipliedBlendMode() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace engine::detail
