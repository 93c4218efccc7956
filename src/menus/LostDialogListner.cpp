/*
 * Passes the button's click on as a request for a rewarded video.
 */
#include "menus/LostDialogListner.h"

#include "ads/AdController.h"

void LostDialogListner::WatchVideoAdsClicked() { ads::request(AdConstants::States::OnRewarded); }
