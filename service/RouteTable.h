#pragma once
// The registered methods, routes, tables and demo data, as the service reads them.

#include "ServiceRoutes.h"

#include <optional>
#include <regex>

namespace vsvc::detail {

struct MethodEntry {
    MethodHandler handler;
    Access access = Access::SignedIn;
};

struct GetEntry {
    std::string pattern;
    std::regex re;
    GetHandler handler;
};

// Empty when the method is not registered for that protocol.
std::optional<MethodEntry> findMethod(Protocol protocol, const QString& method);
// The first route whose pattern matches the whole path; fills the captures.
std::optional<GetEntry> findGetRoute(const std::string& path, std::vector<std::string>& matches);
// The same for posted forms (registerFormRoute).
std::optional<GetEntry> findFormRoute(const std::string& path, std::vector<std::string>& matches);
std::vector<std::string> schemas();
std::vector<std::pair<std::string, DemoGenerator>> baseDataSteps();
std::vector<std::pair<std::string, DemoGenerator>> demoGenerators();
}
