#pragma once
// Sets the proxy variables of the environment for a test and puts the former values back
// afterwards; the variables it is not given are unset meanwhile.

#include <QByteArray>
#include <QList>
#include <QPair>

class ProxyEnvironment {
public:
    ProxyEnvironment(const QByteArray& httpProxy, const QByteArray& httpsProxy = {}, const QByteArray& noProxy = {})
    {
        for (const char* name : kNames)
            m_saved.append({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
        for (const char* name : kNames)
            qunsetenv(name);
        set("http_proxy", httpProxy);
        set("https_proxy", httpsProxy);
        set("no_proxy", noProxy);
    }
    ~ProxyEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    ProxyEnvironment(const ProxyEnvironment&) = delete;
    ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

private:
    static void set(const char* name, const QByteArray& value)
    {
        if (!value.isEmpty())
            qputenv(name, value);
    }
    static constexpr const char* kNames[] = {"http_proxy", "https_proxy", "no_proxy", "HTTP_PROXY",
                                             "HTTPS_PROXY", "NO_PROXY", "all_proxy", "ALL_PROXY"};
    QList<QPair<const char*, QByteArray>> m_saved;
};
