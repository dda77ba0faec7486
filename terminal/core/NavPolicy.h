#pragma once
// The web panel's navigation policy: links and new windows are followed only
// within the hosts of the configured page. Kept apart from the browser engine.

#include <string>

// The lower-cased host of an http(s) address, empty for anything else.
std::string UrlHost(const std::string& url);
// True when `target` may be opened in the panel whose page is `home`.
bool NavigationAllowed(const std::string& home, const std::string& target);
