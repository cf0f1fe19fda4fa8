/*
 * Mirrors a PayPal order as a tree of plain records. The money taken is reached from
 * PaypalPurchaseDto through purchase_units, payments and captures, and each of these steps can be
 * absent, so a reader has to test them one after the other. Amounts stay the texts PayPal sends,
 * with the currency beside them, and nothing here parses or adds them up. Member names are in
 * PayPal's own spelling because they serve as the JSON names. A record is declared before those
 * that hold it, an order to keep when adding one.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/NullableString.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models::PaypalDtos {

// What the buyer paid in a capture, before PayPal's fee. This and the next eight records have the
// same two members but are distinct types, so one can't be assigned to another. The value is
// decimal text such as "10.99", which keeps its digits exact until a caller parses it.
struct GrossAmount {
    ::Platform::NullableString currency_code;
    ::Platform::NullableString value;

    JSON_RECORD(GrossAmount, currency_code, value)
};

struct Handling {
    ::Platform::NullableString currency_code;
    ::Platform::NullableString value;

    JSON_RECORD(Handling, currency_code, value)
};

struct Insurance {
    ::Platform::NullableString currency_code;
    ::Platform::NullableString value;

    JSON_RECORD(Insurance, currency_code, value)
};

// The sum over the items, each unit price times its quantity, without shipping or handling.
struct ItemTotal {
    ::Platform::NullableString currency_code;
    ::Platform::NullableString value;

    JSON_RECORD(ItemTotal, currency_code, value)
};

// What is left for the seller once the fee is taken off the gross amount.
struct NetAmount {
    ::Platform::NullableString currency_code;
    ::Platform::NullableString value;

    JSON_RECORD(NetAmount, currency_code, value)
};

struct PaypalFee {
    ::Platform::NullableString currency_code;
    ::Platform::NullableString value;

    JSON_RECORD(PaypalFee, currency_code, value)
};

// A reduction of the shipping cost: it is to be subtracted, though the value itself is written as
// a positive number.
struct ShippingDiscount {
    ::Platform::NullableString currency_code;
    ::Platform::NullableString value;

    JSON_RECORD(ShippingDiscount, currency_code, value)
};

// The tax of an Item, given for one unit and not for the whole quantity.
struct Tax {
    ::Platform::NullableString currency_code;
    ::Platform::NullableString value;

    JSON_RECORD(Tax, currency_code, value)
};

struct UnitAmount {
    ::Platform::NullableString currency_code;
    ::Platform::NullableString value;

    JSON_RECORD(UnitAmount, currency_code, value)
};

// A follow-up call that PayPal offers on the order or capture. Pick a link by its rel, not by its
// place in the list; method is the HTTP verb to use with href.
struct Link {
    ::Platform::NullableString href;
    ::Platform::NullableString method;
    ::Platform::NullableString rel;

    JSON_RECORD(Link, href, method, rel)
};

// In PayPal's usage admin_area_1 is the larger unit, such as a state or province, and admin_area_2
// the city, so the numbers run from large to small.
struct Address {
    ::Platform::NullableString country_code;
    ::Platform::NullableString address_line_1;
    ::Platform::NullableString address_line_2;
    ::Platform::NullableString admin_area_1;
    ::Platform::NullableString admin_area_2;
    ::Platform::NullableString postal_code;

    JSON_RECORD(Address, country_code, address_line_1, address_line_2, admin_area_1, admin_area_2,
                postal_code)
};

// Serves both the payer and the shipping recipient. PayPal gives a payer's name in parts and a
// recipient's as full_name, so expect some members to be null in either use.
struct Name {
    ::Platform::NullableString given_name;
    ::Platform::NullableString surname;
    ::Platform::NullableString full_name;

    JSON_RECORD(Name, given_name, surname, full_name)
};

// The buyer's account. payer_id is the steadier key to it, as an email address can change.
struct Payer {
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Address> address;
    ::Platform::NullableString email_address;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Name> name;
    ::Platform::NullableString payer_id;

    JSON_RECORD(Payer, address, email_address, name, payer_id)
};

// Both a shipping amount of a breakdown and the shipping details of a purchase unit.
struct Shipping {
    ::Platform::NullableString currency_code;
    ::Platform::NullableString value;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Address> address;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Name> name;

    JSON_RECORD(Shipping, currency_code, value, address, name)
};

// The parts of an Amount. Here only the currency and value of Shipping matter; its address and
// name belong to the other use of that record.
struct Breakdown {
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Handling> handling;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Insurance> insurance;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::ItemTotal> item_total;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Shipping> shipping;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::ShippingDiscount> shipping_discount;

    JSON_RECORD(Breakdown, handling, insurance, item_total, shipping, shipping_discount)
};

// Used for a purchase unit and for a capture alike. The value is the total, and it stands on its
// own when there is no breakdown.
struct Amount {
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Breakdown> breakdown;
    ::Platform::NullableString currency_code;
    ::Platform::NullableString value;

    JSON_RECORD(Amount, breakdown, currency_code, value)
};

// One line of the order. The quantity is text too: "2" at a unit_amount of "5.00" adds 10.00 to
// the item total.
struct Item {
    ::Platform::NullableString name;
    ::Platform::NullableString quantity;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Tax> tax;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::UnitAmount> unit_amount;

    JSON_RECORD(Item, name, quantity, tax, unit_amount)
};

// The merchant who receives the money, as opposed to the Payer.
struct Payee {
    ::Platform::NullableString email_address;
    ::Platform::NullableString merchant_id;

    JSON_RECORD(Payee, email_address, merchant_id)
};

struct SellerProtection {
    // No value means the list was absent, which differs from a list that is present but empty.
    std::optional<std::vector<std::string>> dispute_categories;
    ::Platform::NullableString status;

    JSON_RECORD(SellerProtection, dispute_categories, status)
};

// How the seller's share comes about: a gross amount of 100.00 with a fee of 3.20 leaves a net
// amount of 96.80. The three texts are stored as received, and nothing here checks that they
// agree.
struct SellerReceivableBreakdown {
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::GrossAmount> gross_amount;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::NetAmount> net_amount;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::PaypalFee> paypal_fee;

    JSON_RECORD(SellerReceivableBreakdown, gross_amount, net_amount, paypal_fee)
};

// One actual taking of money. Its id and status are its own and differ from the order's; a refund
// at PayPal goes by the capture's id, so keep the two ids apart.
struct Capture {
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Amount> amount;
    ::Platform::DateTime create_time;
    // False also for a capture that was never filled in, so it doesn't by itself prove that more
    // captures will follow.
    bool final_capture = false;
    ::Platform::NullableString id;
    std::optional<std::vector<::TGDataAccess::Models::PaypalDtos::Link>> links;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::SellerProtection> seller_protection;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::SellerReceivableBreakdown>
        seller_receivable_breakdown;
    ::Platform::NullableString status;
    ::Platform::DateTime update_time;

    JSON_RECORD(Capture, amount, create_time, final_capture, id, links, seller_protection,
                seller_receivable_breakdown, status, update_time)
};

struct Payments {
    // Absent until something has been captured, so an approved but unpaid order has nothing to
    // read here.
    std::optional<std::vector<::TGDataAccess::Models::PaypalDtos::Capture>> captures;

    JSON_RECORD(Payments, captures)
};

// One part of an order, with its own amount, payee and payments. Its shipping holds the
// recipient's name and address, while the shipping cost sits in the amount's breakdown.
struct PurchaseUnit {
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Amount> amount;
    ::Platform::NullableString description;
    std::optional<std::vector<::TGDataAccess::Models::PaypalDtos::Item>> items;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Payee> payee;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Payments> payments;
    ::Platform::NullableString reference_id;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Shipping> shipping;
    ::Platform::NullableString soft_descriptor;

    JSON_RECORD(PurchaseUnit, amount, description, items, payee, payments, reference_id, shipping,
                soft_descriptor)
};

// An order of PayPal's Orders API; members not listed here are dropped on reading.
struct PaypalPurchaseDto {
    ::Platform::NullableString intent;
    ::Platform::DateTime create_time;
    ::Platform::NullableString id;
    std::optional<std::vector<::TGDataAccess::Models::PaypalDtos::Link>> links;
    ::Platform::NullableRecord<::TGDataAccess::Models::PaypalDtos::Payer> payer;
    // A list even for a simple order, which has a single unit; test for both no value and an empty
    // list before taking the first.
    std::optional<std::vector<::TGDataAccess::Models::PaypalDtos::PurchaseUnit>> purchase_units;
    ::Platform::NullableString status;
    ::Platform::DateTime update_time;

    // Goes together with JSON_DEFINE_COPIES in the .cpp file; add or remove both at once.
    JSON_COPIES(PaypalPurchaseDto)

    JSON_RECORD(PaypalPurchaseDto, intent, create_time, id, links, payer, purchase_units, status, update_time)
};

} // namespace TGDataAccess::Models::PaypalDtos
