<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>$title</title>
<style>
body { margin: 24px; font-family: sans-serif; background: #ffffff; color: #202020; }
h2 { font-weight: normal; }
</style>
</head>
<body>
<h2>$title</h2>
<object type="application/x-shockwave-flash" data="$movie" width="$width" height="$height">
<param name="movie" value="$movie">
<param name="quality" value="high">
<param name="bgcolor" value="#ffffff">
<embed src="$movie" type="application/x-shockwave-flash" width="$width" height="$height" quality="high">
</object>
</body>
</html>
