// server_seed DIR [ITEMS]: fills an empty database folder with the demo shop at a chosen size, for
// benchmarks that run the real backoffice-server on it (whose --demo seeds the small shop only).
// The logins land in DIR/demo-logins.txt.
#include "backoffice_server.h"
#include "database.h"
#include "demo.h"

#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: server_seed DIR [ITEMS]\n";
        return 2;
    }
    bo::ServerConfig config;
    config.dataDir = argv[1];
    bo::DemoSize size;
    size.items = 50000;
    try {
        if (argc == 3) size.items = std::stoi(argv[2]);
        bo::BackofficeServer server(config);
        const bo::DemoResult seeded = bo::seedDemo(*server.database().session(), server.config(), size);
        if (!seeded.seeded) {
            std::cerr << "server_seed: " << argv[1] << " already holds a shop\n";
            return 1;
        }
    } catch (const std::exception &e) {
        std::cerr << "server_seed: " << e.what() << "\n";
        return 1;
    }
    std::cout << "seeded " << size.items << " items in " << argv[1] << "\n";
    return 0;
}
