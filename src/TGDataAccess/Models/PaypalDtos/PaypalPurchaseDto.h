#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models::PaypalDtos {

struct GrossAmount {
    std::string currency_code;
    std::string value;

    JSON_RECORD(GrossAmount, currency_code, value)
};

struct Handling {
    std::string currency_code;
    std::string value;

    JSON_RECORD(Handling, currency_code, value)
};

struct Insurance {
    std::string currency_code;
    std::string value;

    JSON_RECORD(Insurance, currency_code, value)
};

struct ItemTotal {
    std::string currency_code;
    std::string value;

    JSON_RECORD(ItemTotal, currency_code, value)
};

struct NetAmount {
    std::string currency_code;
    std::string value;

    JSON_RECORD(NetAmount, currency_code, value)
};

struct PaypalFee {
    std::string currency_code;
    std::string value;

    JSON_RECORD(PaypalFee, currency_code, value)
};

struct ShippingDiscount {
    std::string currency_code;
    std::string value;

    JSON_RECORD(ShippingDiscount, currency_code, value)
};

struct Tax {
    std::string currency_code;
    std::string value;

    JSON_RECORD(Tax, currency_code, value)
};

struct UnitAmount {
    std::string currency_code;
    std::string value;

    JSON_RECORD(UnitAmount, currency_code, value)
};

struct Link {
    std::string href;
    std::string method;
    std::string rel;

    JSON_RECORD(Link, href, method, rel)
};

struct Address {
    std::string country_code;
    std::string address_line_1;
    std::string address_line_2;
    std::string admin_area_1;
    std::string admin_area_2;
    std::string postal_code;

    JSON_RECORD(Address, country_code, address_line_1, address_line_2, admin_area_1, admin_area_2,
                postal_code)
};

struct Name {
    std::string given_name;
    std::string surname;
    std::string full_name;

    JSON_RECORD(Name, given_name, surname, full_name)
};

struct Payer {
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Address> address;
    std::string email_address;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Name> name;
    std::string payer_id;

    JSON_RECORD(Payer, address, email_address, name, payer_id)
};

// Both a shipping amount of a breakdown and the shipping details of a purchase unit.
struct Shipping {
    std::string currency_code;
    std::string value;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Address> address;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Name> name;

    JSON_RECORD(Shipping, currency_code, value, address, name)
};

struct Breakdown {
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Handling> handling;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Insurance> insurance;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::ItemTotal> item_total;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Shipping> shipping;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::ShippingDiscount> shipping_discount;

    JSON_RECORD(Breakdown, handling, insurance, item_total, shipping, shipping_discount)
};

struct Amount {
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Breakdown> breakdown;
    std::string currency_code;
    std::string value;

    JSON_RECORD(Amount, breakdown, currency_code, value)
};

struct Item {
    std::string name;
    std::string quantity;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Tax> tax;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::UnitAmount> unit_amount;

    JSON_RECORD(Item, name, quantity, tax, unit_amount)
};

struct Payee {
    std::string email_address;
    std::string merchant_id;

    JSON_RECORD(Payee, email_address, merchant_id)
};

struct SellerProtection {
    std::optional<std::vector<std::string>> dispute_categories;
    std::string status;

    JSON_RECORD(SellerProtection, dispute_categories, status)
};

struct SellerReceivableBreakdown {
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::GrossAmount> gross_amount;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::NetAmount> net_amount;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::PaypalFee> paypal_fee;

    JSON_RECORD(SellerReceivableBreakdown, gross_amount, net_amount, paypal_fee)
};

struct Capture {
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Amount> amount;
    ::Platform::DateTime create_time;
    bool final_capture = false;
    std::string id;
    std::optional<std::vector<::TGDataAccess::Models::PaypalDtos::Link>> links;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::SellerProtection> seller_protection;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::SellerReceivableBreakdown>
        seller_receivable_breakdown;
    std::string status;
    ::Platform::DateTime update_time;

    JSON_RECORD(Capture, amount, create_time, final_capture, id, links, seller_protection,
                seller_receivable_breakdown, status, update_time)
};

struct Payments {
    std::optional<std::vector<::TGDataAccess::Models::PaypalDtos::Capture>> captures;

    JSON_RECORD(Payments, captures)
};

struct PurchaseUnit {
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Amount> amount;
    std::string description;
    std::optional<std::vector<::TGDataAccess::Models::PaypalDtos::Item>> items;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Payee> payee;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Payments> payments;
    std::string reference_id;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Shipping> shipping;
    std::string soft_descriptor;

    JSON_RECORD(PurchaseUnit, amount, description, items, payee, payments, reference_id, shipping,
                soft_descriptor)
};

// An order of PayPal's Orders API; members not listed here are dropped on reading.
struct PaypalPurchaseDto {
    std::string intent;
    ::Platform::DateTime create_time;
    std::string id;
    std::optional<std::vector<::TGDataAccess::Models::PaypalDtos::Link>> links;
    std::shared_ptr<::TGDataAccess::Models::PaypalDtos::Payer> payer;
    std::optional<std::vector<::TGDataAccess::Models::PaypalDtos::PurchaseUnit>> purchase_units;
    std::string status;
    ::Platform::DateTime update_time;

    JSON_RECORD(PaypalPurchaseDto, intent, create_time, id, links, payer, purchase_units, status, update_time)
};

} // namespace TGDataAccess::Models::PaypalDtos
