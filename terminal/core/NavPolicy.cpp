/*
 * Reduces addresses to bare hosts and allows a navigation when the two are equal, so a different
 * port or path, or https instead of http, is no obstacle.
 */
#include "terminal/core/NavPolicy.h"

#include <algorithm>
#include <cctype>

std::string UrlHost(const std::string& url) {
  std::string lower = url;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::size_t start;
  if (lower.rfind("http://", 0) == 0)
    start = 7;
  else if (lower.rfind("https://", 0) == 0)
    start = 8;
  else
    return {};
  std::size_t end = lower.find_first_of("/?#", start);
  std::string authority = lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // user:password@host:port
  const std::size_t at = authority.rfind('@');
  if (at != std::string::npos)
    authority = authority.substr(at + 1);
  // A bracketed IPv6 host contains colons itself, so it is cut at the bracket, not at the first
  // colon.
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    return close == std::string::npos ? std::string() : authority.substr(0, close + 1);
  }
  return authority.substr(0, authority.find(':'));
}

bool NavigationAllowed(const std::string& home, const std::string& target) {
  const std::string h = UrlHost(home);
  // Without the empty test, two addresses lacking a host would compare equal.
  return !h.empty() && h == UrlHost(target);
}
