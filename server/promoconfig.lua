-- The promoted-apps list of the play hub: one storage object ("config"/"promoconfig") owned by the
-- administrator account, readable by every player, writable only here. The RPC answers only a
-- server-to-server call (the runtime's http_key, no player session):
--
--   curl -X POST "http://HOST:7350/v2/rpc/promo_config_set?http_key=HTTP_KEY&unwrap" \
--        -d '{"owner": "ADMIN_ACCOUNT_ID", "data": [{"appName": "...", "packageName": "...", "url": "none"}]}'
local nk = require("nakama")

local uuid = "^%x%x%x%x%x%x%x%x%-%x%x%x%x%-%x%x%x%x%-%x%x%x%x%-%x%x%x%x%x%x%x%x%x%x%x%x$"

local function set_promo_config(context, payload)
  if context.user_id ~= nil and context.user_id ~= "" then
    error({ "promoted apps are set by the administrator only", 7 })
  end
  local ok, request = pcall(nk.json_decode, payload)
  if not ok or type(request) ~= "table" then error({ "payload is not a JSON object", 3 }) end
  local owner = request.owner
  if type(owner) ~= "string" or not string.match(owner, uuid) then error({ "owner is not an account id", 3 }) end
  local data = request.data
  if type(data) ~= "table" then error({ "data is not a list", 3 }) end
  for i, app in ipairs(data) do
    if type(app) ~= "table" or type(app.appName) ~= "string" or type(app.packageName) ~= "string" then
      error({ "record " .. i .. " needs appName and packageName", 3 })
    end
    if app.url == nil then app.url = "none" end
  end
  nk.storage_write({
    { collection = "config", key = "promoconfig", user_id = owner, value = { data = data },
      permission_read = 2, permission_write = 0 },
  })
  return nk.json_encode({ count = #data })
end

nk.register_rpc(set_promo_config, "promo_config_set")
