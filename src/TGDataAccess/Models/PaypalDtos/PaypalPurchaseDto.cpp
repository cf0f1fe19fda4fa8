/*
 * Supplies the JSON code for the PayPal order and the records nested in it, listed in the header's
 * order, inner records before those that hold them. Only the order itself also has a
 * JSON_DEFINE_COPIES line.
 */
#include "TGDataAccess/Models/PaypalDtos/PaypalPurchaseDto.h"

namespace TGDataAccess::Models::PaypalDtos {

JSON_DEFINE(GrossAmount)
JSON_DEFINE(Handling)
JSON_DEFINE(Insurance)
JSON_DEFINE(ItemTotal)
JSON_DEFINE(NetAmount)
JSON_DEFINE(PaypalFee)
JSON_DEFINE(ShippingDiscount)
JSON_DEFINE(Tax)
JSON_DEFINE(UnitAmount)
JSON_DEFINE(Link)
JSON_DEFINE(Address)
JSON_DEFINE(Name)
JSON_DEFINE(Payer)
JSON_DEFINE(Shipping)
JSON_DEFINE(Breakdown)
JSON_DEFINE(Amount)
JSON_DEFINE(Item)
JSON_DEFINE(Payee)
JSON_DEFINE(SellerProtection)
JSON_DEFINE(SellerReceivableBreakdown)
JSON_DEFINE(Capture)
JSON_DEFINE(Payments)
JSON_DEFINE(PurchaseUnit)
JSON_DEFINE(PaypalPurchaseDto)
JSON_DEFINE_COPIES(PaypalPurchaseDto)

} // namespace TGDataAccess::Models::PaypalDtos
