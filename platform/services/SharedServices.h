#pragma once
// Forgets the state every outside-service client keeps for the whole run: shared clients, the
// simulated outside apps and device, and the installed open-URL handler (tests).
namespace svc {

void resetSharedServices();

} // namespace svc
