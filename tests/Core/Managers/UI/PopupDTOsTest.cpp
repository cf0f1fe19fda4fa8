#include "Core/Managers/UI/PopupDTOs/ApiErrorWithLoaderPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/InternetConnectionPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/LoadingPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"

#include <gtest/gtest.h>
#include <memory>

using namespace VIDazedize::UI::Managers::Popups;

TEST(PopupDTOsTest, EveryDTOGetsTheNextIdAndModalOnesMayStackOverTheirOwnKind) {
    auto plain = std::make_shared<PopupBaseDTO>();
    auto loading = std::make_shared<LoadingPopupDTO>();
    auto apiError = std::make_shared<ApiErrorWithLoaderPopupDTO>();
    auto noInternet = std::make_shared<InternetConnectionPopupDTO>();
    EXPECT_EQ(plain->UniqueID() + 1, loading->UniqueID());
    EXPECT_EQ(plain->UniqueID() + 3, noInternet->UniqueID());

    EXPECT_FALSE(plain->CanBePushedOverElementsOfTheSameType);
    EXPECT_EQ(0, plain->Priority);
    EXPECT_FALSE(plain->PushThisOverCurrentElement);
    for (const ModalPopupDTO* modal :
         {static_cast<ModalPopupDTO*>(loading.get()), static_cast<ModalPopupDTO*>(apiError.get()),
          static_cast<ModalPopupDTO*>(noInternet.get())}) {
        EXPECT_TRUE(modal->CanBePushedOverElementsOfTheSameType);
        EXPECT_TRUE(modal->HasCloseButton);
    }
}

TEST(PopupDTOsTest, TheNoInternetPriorityIsItsOwnAndLeavesTheQueuePriorityAlone) {
    InternetConnectionPopupDTO dto;
    EXPECT_TRUE(dto.IsConnected);
    EXPECT_EQ(1000, dto.Priority);
    EXPECT_EQ(0, static_cast<PopupBaseDTO&>(dto).Priority) << "the queue reads the popup priority";
    static_cast<PopupBaseDTO&>(dto).Priority = 50;
    EXPECT_EQ(1000, dto.Priority);
}
