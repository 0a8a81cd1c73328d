#pragma once
// The language the author tools read scene scripts in.
#include <string>

namespace app {

// Sets GeneralGlobalVariables::strMyLanguage to `requested`, or else to the stored language, or
// else to "_usa"; the store is not written.
void UseStoryLanguage(const std::string& requested);

}  // namespace app
