/// Checks that a reader gives, on the text a log read in pieces keeps for
/// it, what it gives on the whole log.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cp2k/kept_text.h"

namespace nodara {

/// How one result of a reader is read in pieces, and the reader itself,
/// whose result (or error) on a text is described as text.
struct PieceReading {
  BlockKeeping keeping;
  std::function<std::string(std::string_view)> outcome;
};

/// For every prefix of `text` that ends at a line end, and for the whole
/// of it: the reader gives on keptText() what it gives on the prefix; the
/// last block never starts earlier than in a shorter prefix; and a block's
/// length, once known, stays.
void expectReadInPieces(const PieceReading& reading, std::string_view text);

}  // namespace nodara
