// Connects what the coin shop reports to the subsystems around it: the special offer's window
// for its offer row, and the purchase report and first-purchase event of every granted purchase.
#pragma once

namespace game {

void linkPurchaseReports();

}  // namespace game
