#pragma once
#include <string>

#include "app/script/Script.h"
#include "app/script/Tokens.h"

namespace script {

/// Reads a REF: ClassName, /Path/To/Object, @Name or #tag, then any number of `.field` or `.field[i]`.
/// Quoted characters are part of a name, never separators. Returns false with a message when malformed.
bool parseRef(const Token& token, RefSpec& ref, std::string& error);

/// Reads REF.member (the member is the last `.name`, with an optional [i] for an array element).
bool parseMember(const Token& token, RefSpec& ref, std::string& member, int& index, std::string& error);

} // namespace script
