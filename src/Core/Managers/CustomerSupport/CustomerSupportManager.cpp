/*
 * Turns a filled-in support form into two chained backend calls and tells the form how they ended.
 * The bus event enters at OnSendSupportTicket, whose look-up callbacks lead on to PostTicket; that
 * fills a SupportTicketDTO and has TicketBody write it as JSON. The settings kept by Initialize
 * and the user kept before the look-up are shared by both steps. PostTicket reads the settings and
 * the user id without a check, so it must run only after both are set. The form itself is carried
 * by the callbacks, not held in a field.
 */
#include "Core/Managers/CustomerSupport/CustomerSupportManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Networking/APICallDto.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Application.h"

#include <utility>

namespace VIDazedize::Managers::CustomerSupport {

using Events::CoreAnalyticEvents;
using Events::CoreEvents;
using Utils::CustomLogger;
using Utils::Extensions;

namespace {

using VIDazedize::Managers::Bus;

// A missing value becomes JSON null and its member stays in the ticket, while an empty string
// stays an empty string.
Platform::JsonValue Text(const std::optional<std::string>& value) {
    return value ? Platform::JsonValue(*value) : Platform::JsonValue(nullptr);
}

// OnFiled may be unset, and calling an empty std::function throws, so both the form and its
// callback are tested first.
void Report(const std::shared_ptr<SupportScreenDTO>& screen, bool filed) {
    if (screen && screen->OnFiled) {
        screen->OnFiled(filed);
    }
}

} // namespace

// Both settings objects are required, because the ticket methods dereference them unchecked. The
// first argument of the error tells which one was missing: 0 for the support settings, 1 for the
// general ones. Each failure returns at once, so completion is not announced after an error.
void CustomerSupportManager::Initialize() {
    _customerSupportSettings = Bus().Request<std::shared_ptr<Settings::CustomerSupportSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetCustomerSupportSettings);
    if (!_customerSupportSettings) {
        OnInitializeError(0, ManagerErrorTypes::Settings);
        return;
    }
    _generalAppSettings = Bus().Request<std::shared_ptr<Settings::GeneralAppSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetGeneralAppSettings);
    if (!_generalAppSettings) {
        OnInitializeError(1, ManagerErrorTypes::Settings);
        return;
    }
    OnInitializeComplete();
}

void CustomerSupportManager::RegisterEvents() {
    RegisterEventDTOs(
        {ListenerEventDTO(std::string(CoreEvents::CustomerSupport::Trigger_SendSupportTicket.Text()),
                          EventListener::Bind(this, &CustomerSupportManager::OnSendSupportTicket))},
        {});
}

// Turns an exception from the parser into an empty result, so the network callback has one test to
// make and nothing is thrown out of it.
std::optional<SupportUserDTO> CustomerSupportManager::ParseSupportUser(const std::string& body) {
    try {
        auto parsed = Platform::JsonSerializer::Deserialize<std::optional<SupportUserDTO>>(body);
        return parsed;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Without a form there is nobody to report to, so the method just ends. Otherwise it makes sure
// the player is known and starts the look-up; the ticket itself is posted later, from one of the
// two callbacks.
void CustomerSupportManager::OnSendSupportTicket(const Platform::ArgsPtr& args) {
    const auto screen = Extensions::GetNextArgAndDispose<std::shared_ptr<SupportScreenDTO>>(args);
    if (!screen) {
        return;
    }
    if (!_user) {
        auto user = Bus().Request<std::shared_ptr<Authentication::User>>(
            CoreEvents::Authentication::Request_LoggedUser);
        auto info = Bus().Request<std::shared_ptr<Authentication::UserInfoDTO>>(
            CoreEvents::Authentication::Request_GetUserInfo);
        // The user id is needed by the look-up address and again by the ticket, so a user without
        // one is refused here, before any network call.
        if (!user || !user->UserId || !info) {
            Report(screen, false);
            return;
        }
        // The fields are set together and only after every check has passed. A failed attempt
        // therefore leaves _user null, and the next ticket asks for both again.
        _user = std::move(user);
        _userInfo = std::move(info);
    }
    auto dto = std::make_shared<Network::APICallDto>();
    // The arguments are passed by position, user id first and the form's email second, so the
    // endpoint text in the settings must expect them in that order.
    dto->Url = Network::FormatEndpoint(_customerSupportSettings->GETSupportUserpointWithEmail,
                                       {*_user->UserId, screen->Email});
    dto->OwnerToken = ManagerCancellationToken();
    // The callbacks hold the manager weakly, so a pending request does not keep it alive. If it is
    // gone when the answer comes, they return without posting or reporting. The form is held
    // strongly and lives as long as the callbacks do.
    std::weak_ptr<BaseManager> weak = weak_from_this();
    dto->OnSuccess = [weak, screen](const Network::ApiSuccessResult& result) {
        auto self = std::static_pointer_cast<CustomerSupportManager>(weak.lock());
        if (!self) {
            return;
        }
        auto supportUser = ParseSupportUser(result.Message);
        if (!supportUser) {
            // An answer that does not read stops the request: no ticket is sent.
            CustomLogger::LogError(self.get(), "The support look-up answer is not a support user.");
            Report(screen, false);
            return;
        }
        self->PostTicket(screen, supportUser);
    };
    // A failed look-up does not stop the ticket: it is posted without a help-desk user or custom
    // fields, which TicketBody then writes as null. This differs from an answer that arrives but
    // cannot be read.
    dto->OnError = [weak, screen](const Network::APIErrorResult&) {
        if (auto self = std::static_pointer_cast<CustomerSupportManager>(weak.lock())) {
            self->PostTicket(screen, std::nullopt);
        }
    };
    Network::Networking::Instance().GetWithURLAsync(std::move(dto));
}

std::string CustomerSupportManager::TicketBody(const SupportTicketDTO& ticket,
                                               const std::string& appVersion) {
    using Platform::JsonValue;
    JsonValue comment = JsonValue::MakeObject();
    comment.Append("body", ticket.Description);
    JsonValue metadata = JsonValue::MakeObject();
    metadata.Append("UserPublicId", ticket.UserPublicId);
    metadata.Append("ProductId", ticket.ProductId);
    metadata.Append("CompanyId", ticket.CompanyId);
    metadata.Append("MoneyBalance", Text(ticket.MoneyBalance));
    metadata.Append("DiamondsBalance", Text(ticket.DiamondsBalance));
    metadata.Append("AppVersion", appVersion);
    metadata.Append("AppBuildName", AppBuildName);
    // Starts as null and becomes an array only when the ticket has a list, so the backend can tell
    // no list (null) from an empty one ([]).
    JsonValue fields = nullptr;
    if (ticket.CustomFields) {
        fields = JsonValue::MakeArray();
        for (const auto& field : *ticket.CustomFields) {
            JsonValue entry = JsonValue::MakeObject();
            entry.Append("id", field.id);
            entry.Append("value", field.value);
            fields.Add(std::move(entry));
        }
    }
    // The parts built above are moved in, so comment, metadata and fields must not be used after
    // this block.
    JsonValue body = JsonValue::MakeObject();
    body.Append("subject", ticket.Category);
    body.Append("email", ticket.Email);
    body.Append("comment", std::move(comment));
    body.Append("metadata", std::move(metadata));
    body.Append("requester_id", Text(ticket.ZendeskUserId));
    body.Append("external_id", ticket.ExternalId);
    body.Append("brand_id", ticket.BrandId);
    body.Append("priority", ticket.Priority);
    body.Append("custom_fields", std::move(fields));
    JsonValue root = JsonValue::MakeObject();
    root.Append("ticket", std::move(body));
    return root.Dump();
}

// Runs from either look-up callback; supportUser is empty when the look-up failed.
// OnSendSupportTicket has by then made sure that _user and its UserId exist, which the
// dereferences below rely on.
void CustomerSupportManager::PostTicket(const std::shared_ptr<SupportScreenDTO>& screen,
                                        const std::optional<SupportUserDTO>& supportUser) {
    SupportTicketDTO ticket;
    const auto& categories = _customerSupportSettings->SupportCategories;
    // The condition groups as (form has a category, or none are configured). With an empty form
    // category and configured {"Billing", "Other"} the ticket gets "Billing"; with nothing
    // configured it keeps the empty text, since front() on an empty vector is undefined.
    ticket.Category = !screen->Category.empty() || categories.empty() ? screen->Category : categories.front();
    ticket.Description = screen->Description;
    ticket.Email = screen->Email;
    ticket.Username = _userInfo ? _userInfo->UserName.value_or(std::string()) : std::string();
    ticket.UserPublicId = *_user->UserId;
    ticket.ProductId = _generalAppSettings->ProductId;
    ticket.CompanyId = _generalAppSettings->CompanyId;
    if (supportUser) {
        ticket.CustomFields = supportUser->TicketCustomFields;
        ticket.ZendeskUserId = supportUser->ZendeskUserId;
    }
    ticket.ExternalId = *_user->UserId;
    ticket.BrandId = _customerSupportSettings->ZendeskBrandId;
    auto dto = std::make_shared<Network::APICallDto>();
    dto->Url = _customerSupportSettings->POSTSupportTicketpoint;
    dto->UploadHandler = TicketBody(ticket, Platform::Application::Current().version());
    dto->ShowRetryPopupOnFailure = true;
    dto->OwnerToken = ManagerCancellationToken();
    // Neither callback needs the manager, so they capture only the form and can report even after
    // the manager is gone. The analytics event is sent for a filed ticket only, before the form
    // hears of it.
    dto->OnSuccess = [screen](const Network::ApiSuccessResult&) {
        Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                      std::string(CoreAnalyticEvents::Profile::SupportTicketSent));
        Report(screen, true);
    };
    dto->OnError = [screen](const Network::APIErrorResult&) { Report(screen, false); };
    Network::Networking::Instance().PostWithURLAsync(std::move(dto));
}

} // namespace VIDazedize::Managers::CustomerSupport
