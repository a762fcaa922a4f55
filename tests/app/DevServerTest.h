#pragma once
// A client test against the stand-in server on 127.0.0.1 through libcurl: the server knows the test
// settings' signature secret, serves files from the data root's "served" folder, and the request
// layer posts to its endpoint.
#include "app/AppTest.h"

#include "devserver/DevServer.h"
#include "net/NetworkConfig.h"

#include <memory>

namespace kvr::test {

class DevServerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        devserver::Options options;
        options.signatureSecret = testSettings().signatureSecret;
        options.files = dataRoot() / "served";
        server = std::make_unique<devserver::DevServer>(options);
        server->start();
        net::NetworkConfig::shared().setBaseUrl(server->endpointUrl());
    }

    std::unique_ptr<devserver::DevServer> server;
};

} // namespace kvr::test
