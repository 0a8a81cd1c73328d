#pragma once
// The main menu's start-up for a tool (book, scene, read), guarded so that wrong input never
// touches a save: the store's writes are held until the command lets them through.
#include <string>

#include "app/AppContext.h"

namespace app {

// Builds the story book from the content and restores the saved progress, with the store's
// saves held; then sets the story language (`language`, else the stored one, else "_usa"). No
// content, no readable book or a book without chapters fails with one error line and exit
// status 1, and nothing has been written.
void StartStory(AppContext& context, const std::string& language);
// Lets the held writes, and every later one, reach the store.
void KeepWrites(AppContext& context);

}  // namespace app
