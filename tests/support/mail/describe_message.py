"""describe_message.py FILE: what an independent parser makes of a message, as JSON."""
import base64
import email
import email.policy
import json
import sys

raw = open(sys.argv[1], "rb").read()
message = email.message_from_bytes(raw, policy=email.policy.default)


def layout(part):
    inner = f"({', '.join(map(layout, part.iter_parts()))})" if part.is_multipart() else ""
    return part.get_content_type() + inner


def text(kind):
    body = message.get_body((kind,))
    return body.get_content() if body else ""


defects = [repr(defect) for part in message.walk() for holder in (part, *part.values()) for defect in holder.defects]
defects += ["long or 8-bit line" for line in raw.split(b"\r\n") if len(line) > 998 or not line.isascii()]
print(json.dumps({
    "defects": defects,
    "layout": layout(message),
    "headers": {name: str(value) for name, value in message.items()},
    "plain": text("plain"),
    "html": text("html"),
    "files": {part.get_filename(): base64.b64encode(part.get_payload(decode=True)).decode()
              for part in message.walk() if part.is_attachment()},
}))
