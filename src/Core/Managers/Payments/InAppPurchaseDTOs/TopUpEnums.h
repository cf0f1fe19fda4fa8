#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace VIDazedize::Payments {

// Where an offer belongs.
enum class TopUpType : int { None = 0, Shop = 1, Offer = 2, ChainOffer = 3, IngameShop = 4 };
JSON_ENUM(TopUpType, None, Shop, Offer, ChainOffer, IngameShop)

// The badge an offer shows.
enum class TopUpLabel : int { None = 0, MostPopular = 1, BestValue = 2, LimitedTime = 3 };
JSON_ENUM(TopUpLabel, None, MostPopular, BestValue, LimitedTime)

// The kind of product; Exchange is paid with a game currency, never through the store.
enum class IAPType : int {
    Consumable = 0,
    NonConsumable = 1,
    AutoRenewableSubscription = 2,
    NonRenewableSubscription = 3,
    Exchange = 4,
};
JSON_ENUM(IAPType, Consumable, NonConsumable, AutoRenewableSubscription, NonRenewableSubscription, Exchange)

enum class TopUpProvider : int { TalvirGames = 0, InAppPurchase = 1 };
JSON_ENUM(TopUpProvider, TalvirGames, InAppPurchase)

enum class AppStore : int {
    NotSpecified = 0,
    GooglePlay = 1,
    AmazonAppStore = 2,
    UDP = 3,
    MacAppStore = 4,
    AppleAppStore = 5,
    WinRT = 6,
    fake = 7,
};
JSON_ENUM(AppStore, NotSpecified, GooglePlay, AmazonAppStore, UDP, MacAppStore, AppleAppStore, WinRT, fake)

// The store's product kinds.
enum class ProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };
JSON_ENUM(ProductType, Consumable, NonConsumable, Subscription)

} // namespace VIDazedize::Payments
