#pragma once
// The card desk asks the users area for the account of a card.

#include <string>

struct USERACCOUNT;
struct CARDUSER;

// The card desk's look-up of a swiped or typed card number.
struct CardDeskLookup {
  std::string cardNo;              // UTF-8
  USERACCOUNT* account = nullptr;  // filled when found
  CARDUSER* card = nullptr;        // the swipe record built from it
};
